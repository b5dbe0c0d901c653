# Installing on Linux: the program, its menu entry, its icon in every size the hicolor theme
# knows, and the AppStream data software centres read; `cpack` wraps the same into a .deb.
include(GNUInstallDirs)

install(TARGETS project1 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/${KUCHTIKLO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/${KUCHTIKLO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS KUCHTIKLO_ICON_SIZES)
    install(FILES resources/icons/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${KUCHTIKLO_APP_ID}.png)
endforeach()
install(FILES resources/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${KUCHTIKLO_APP_ID}.svg)

# What Debian asks of every package beside the program: who made what under which licence, the
# history of changes and a manual page. The last two are compressed as Debian ships them, with no
# name or time stamp in the gzip header, so that two builds give the same bytes.
set(package_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/kuchtiklo)
set(compressed)
foreach(source packaging/linux/changelog packaging/linux/project1.1)
    get_filename_component(name ${source} NAME)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/packaging/${name}.gz)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/packaging
        COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/${source} > ${output}
        DEPENDS ${source}
        COMMENT "Compressing ${name}")
    list(APPEND compressed ${output})
endforeach()
add_custom_target(package_documents ALL DEPENDS ${compressed})
install(FILES packaging/copyright DESTINATION ${package_doc_dir})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${package_doc_dir})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/project1.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kuchtiklo)
set(CPACK_PACKAGE_CONTACT "The Kuchtiklo developers <maintainers@users.noreply.c-seed-8a8503da.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cooking calculator: how much does meat weigh once cooked?")
set(CPACK_PACKAGE_DESCRIPTION "Kuchtiklo is a one-window Slovak calculator: type the kilograms of raw meat\n\
that go into the pot and it shows what they will weigh cooked.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries come from dpkg-shlibdeps; Qt loads its window system plugins at run time,
# so no library link names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# fonts-comic-neue: the window looks as designed with it; without it any bold italic face is used.
# qt6-translations-l10n: Qt's own texts (the box's buttons, the input box's menu) in the user's language.
# qt6-wayland: the window system plugin for Wayland sessions that have no X server beside them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-comic-neue, qt6-translations-l10n, qt6-wayland")
include(CPack)
