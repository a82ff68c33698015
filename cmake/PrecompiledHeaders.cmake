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
endfunction()

# ccache caches a compile that uses a precompiled header only when it may
# ignore the header's macro and time stamps.
if(TMATE_PCH)
  list(APPEND TMATE_CCACHE_ENV CCACHE_SLOPPINESS=pch_defines,time_macros)
endif()
