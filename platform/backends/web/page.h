// The page side of the browser backend (page_library.js), as the C++ side calls it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" {

using PageHandle = std::int32_t;  // an element of the page; 0 is none

int kuchtiklo_decimal_separator();
char* kuchtiklo_program_name();  // malloc'd UTF-8

PageHandle kuchtiklo_create_window(const char* caption, int width, int height, const char* color);
PageHandle kuchtiklo_create_control(PageHandle window, int kind, const char* name, const char* text, const char* font,
                                    const char* color, const char* textColor, const char* accessibleName,
                                    const unsigned char* picture,
                                    std::size_t pictureSize);
void kuchtiklo_set_bounds(PageHandle control, int left, int top, int width, int height);
void kuchtiklo_set_text(PageHandle control, const char* text);
char* kuchtiklo_text(PageHandle control);  // malloc'd UTF-8
void kuchtiklo_text_extent(PageHandle control, const char* text, std::int32_t size[2]);
void kuchtiklo_finish_window(PageHandle window, const PageHandle* focusOrder, int count);

void kuchtiklo_ready();
// Both suspend the program until the user acts.
PageHandle kuchtiklo_wait_for_click();
int kuchtiklo_show_error(const char* text, const char* caption, int withCancel);

void kuchtiklo_end(int exitCode);
}

// A text the page handed over (malloc'd UTF-8), freed once copied.
inline std::string TakePageString(char* text) {
    std::string copy(text != nullptr ? text : "");
    std::free(text);
    return copy;
}
