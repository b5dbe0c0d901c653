# Writes a C++ source that carries INPUT's bytes and registers them as resource NAME.
# Usage: cmake -DINPUT=file -DOUTPUT=file.cpp -DNAME=name -P EmbedFile.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
string(MAKE_C_IDENTIFIER "${NAME}" id)
file(WRITE "${OUTPUT}.tmp" "// Generated from ${INPUT}; do not edit.
#include \"rtl/resources.h\"

namespace {
const unsigned char ${id}_bytes[] = {
${bytes}
};
const rtl::ResourceRegistration ${id}_registration{\"${NAME}\", ${id}_bytes};
}  // namespace
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
