/* The page starts the program here rather than at main, so that the C++ side can treat an error
   escaping main as the desktops do (see program_entry.cpp); C may call main, C++ may not. */
int main(void);

int kuchtiklo_call_main(void) { return main(); }
