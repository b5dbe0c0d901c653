# What the executable carries besides the window: the application icon.
if(NOT WIN32)
    foreach(size 16 32 48 64 128 256)
        embed_resources(project1 MAINICON-${size}.png resources/icons/icon-${size}.png)
    endforeach()
endif()
