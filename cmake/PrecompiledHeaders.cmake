# Precompiled system headers. Most of a translation unit's compile time goes
# into parsing the standard library, Qt and GoogleTest headers again; each
# target parses them once instead. Only system headers are listed, so a
# project header change never rebuilds a precompiled header, and the core
# never sees Qt Gui or Widgets.
#   tmate_precompile_headers(<target> <set>...)  set: std, widgets, gtest, qtest
option(TMATE_PCH "Precompile the system headers of each target" ON)

set(TMATE_PCH_std
  <algorithm> <array> <chrono> <cstdint> <filesystem> <functional> <map> <memory>
  <mutex> <optional> <string> <string_view> <utility> <vector>)
set(TMATE_PCH_widgets
  <QApplication> <QComboBox> <QDialog> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit>
  <QMenu> <QMouseEvent> <QPainter> <QPlainTextEdit> <QPushButton> <QTimer> <QTreeWidget>
  <QWidget>)
set(TMATE_PCH_gtest <gtest/gtest.h>)
set(TMATE_PCH_qtest <QTest>)

function(tmate_precompile_headers target)
  if(NOT TMATE_PCH)
    return()
  endif()
  set(headers)
  foreach(set IN LISTS ARGN)
    list(APPEND headers ${TMATE_PCH_${set}})
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # A clang header without its time stamps, which ccache cannot hash.
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()

# Test programs with the same sets share one precompiled header, built once
# by a target of its own: every program built its own copy of the same
# header before, some seconds each, longer than many a test file. The
# target links the libraries that all of them link, so that it is built
# with no macro that one of them lacks (GCC refuses such a header); macros
# that only some of them add are never read by the system headers.
# (Reusing one program's header would make the others wait until that
# program is linked.)
#   tmate_share_precompiled_headers(<target> <set>... LINK <library>...)
function(tmate_share_precompiled_headers target)
  if(NOT TMATE_PCH)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK")
  string(JOIN "_" owner tmate_pch ${arg_UNPARSED_ARGUMENTS})
  if(NOT TARGET ${owner})
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${owner}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Builds the shared precompiled header.\n")
    add_library(${owner} OBJECT ${source})
    target_link_libraries(${owner} PRIVATE ${arg_LINK})
    tmate_precompile_headers(${owner} ${arg_UNPARSED_ARGUMENTS})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# ccache caches a compile that uses a precompiled header only when it may
# ignore the header's macro and time stamps.
if(TMATE_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # clang's header records the headers' time stamps, which a fresh clone
  # renews.
  list(APPEND TMATE_CCACHE_ENV CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime)
elseif(TMATE_PCH)
  list(APPEND TMATE_CCACHE_ENV CCACHE_SLOPPINESS=pch_defines,time_macros)
endif()
