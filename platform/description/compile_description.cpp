// The build's tool that reads a form class's description and writes it as C++ to compile in:
//   compile_description <description.toml> <form class> <output.cpp>
// A description that does not read stops the build with the reader's message.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "description/description_as_code.h"
#include "description/stored_description.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s DESCRIPTION.toml FORM_CLASS OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    const std::string input = argv[1], className = argv[2], output = argv[3];
    std::ifstream in(input, std::ios::binary);
    if (!in.is_open()) {
        std::fprintf(stderr, "%s: cannot be read\n", input.c_str());
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string code;
    try {
        const description::FormDescription form =
            description::ReadFormDescription(text, description::StoredDescriptionName(className));
        code = description::DescriptionAsCode(form, className, input);
    } catch (const description::EDescriptionError& error) {
        std::fprintf(stderr, "%s: %s\n", input.c_str(), error.what());
        return 1;
    }
    std::ofstream out(output, std::ios::binary);
    out << code;
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot be written\n", output.c_str());
        return 1;
    }
    return 0;
}
