# The DLLs a Windows program of this project needs beside it: Qt's libraries and
# plugins and the MinGW-w64 runtime. They are copied into the build's bin folder,
# so that the programs and tests start from there (also under Wine), and
# installed with the programs for the Windows package.
set(qt_runtime_libraries Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Xml)
if(BUILD_TESTING)
  list(APPEND qt_runtime_libraries Qt6::Test)
endif()
set(qt_platform_plugins Qt6::QWindowsIntegrationPlugin Qt6::QOffscreenIntegrationPlugin)
set(qt_style_plugins Qt6::QWindowsVistaStylePlugin)

set(mingw_runtime_dlls)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${dll_path}" OR NOT EXISTS "${dll_path}")
    message(FATAL_ERROR "The MinGW-w64 runtime library ${dll} was not found (${CMAKE_CXX_COMPILER} -print-file-name)")
  endif()
  list(APPEND mingw_runtime_dlls ${dll_path})
endforeach()

set(bin ${CMAKE_BINARY_DIR}/bin)
set(copy_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/platforms ${bin}/styles)
foreach(library IN LISTS qt_runtime_libraries)
  list(APPEND copy_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${library}> ${bin})
endforeach()
foreach(plugin IN LISTS qt_platform_plugins)
  list(APPEND copy_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${plugin}> ${bin}/platforms)
endforeach()
foreach(plugin IN LISTS qt_style_plugins)
  list(APPEND copy_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${plugin}> ${bin}/styles)
endforeach()
list(APPEND copy_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${mingw_runtime_dlls} ${bin})
add_custom_target(windows_runtime ALL ${copy_commands} VERBATIM)
add_dependencies(tessaro windows_runtime)
add_dependencies(tessaro-cli windows_runtime)

# The package holds what a user runs: no test library, no offscreen platform.
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> $<TARGET_FILE:Qt6::Xml>
              ${mingw_runtime_dlls}
        DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
