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

// Shows the window from its markup, taking over the window the page carried if it is the same, or
// else putting it in its place; gives the control `focus` (0: none) the focus.
void kuchtiklo_show_window(const char* caption, const char* markup, PageHandle focus);
void kuchtiklo_set_bounds(PageHandle control, int left, int top, int width, int height);
void kuchtiklo_set_text(PageHandle control, const char* text);
// Writes `text` into the status region of id `region`, so that screen readers say it, the same text again too.
void kuchtiklo_announce(const char* region, const char* text);
char* kuchtiklo_text(PageHandle control);  // malloc'd UTF-8
// The size of `text` in a CSS `font` (null: the page's own).
void kuchtiklo_text_extent(const char* font, const char* text, std::int32_t size[2]);

// Suspends the program for one turn of the page (a key typed meanwhile, a frame), then goes on.
void kuchtiklo_yield();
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
