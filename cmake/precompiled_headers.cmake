# Precompiled headers: the Qt and standard headers nearly every unit of ours
# includes. The libraries' set is compiled once, in veltra_pch_library, and
# reused by every library (REUSE_FROM). Each test program compiles its own
# set, the same headers with GoogleTest, GoogleMock and Qt Test on top: Qt
# Test defines the test's own folders (QT_TESTCASE_BUILDDIR and
# QT_TESTCASE_SOURCEDIR) for each target, and a precompiled header is not
# used by a unit whose macros differ from the header's.
# Each file still includes what it uses: the check header_self_contained
# (tools/header_check) compiles the platform's and the wire's headers
# without them. VELTRA_PCH=OFF builds without precompiled headers.
option(VELTRA_PCH "Build with precompiled headers" ON)

set(VELTRA_PCH_QT_HEADERS
  <QString> <QStringList> <QStringView> <QByteArray> <QList> <QHash> <QVariant>
  <QObject> <QPointer> <QTimer> <QEvent> <QFile> <QFileInfo> <QDir>
  <QRegularExpression> <QCoreApplication> <QGuiApplication> <QApplication>
  <QKeyEvent> <QMouseEvent> <QPainter> <QFont> <QPixmap>
  <QWidget> <QFrame> <QLabel> <QLineEdit> <QPushButton> <QAction> <QComboBox>
  <QDialog> <QMenu> <QMdiArea> <QMdiSubWindow> <QVBoxLayout> <QStatusBar> <QToolBar>
  <algorithm> <cstdint> <functional> <memory> <optional> <vector>)
set(VELTRA_PCH_TEST_HEADERS ${VELTRA_PCH_QT_HEADERS}
  <gtest/gtest.h> <gmock/gmock.h> <QTest> <QSignalSpy>)

if(VELTRA_PCH)
  add_library(veltra_pch_library OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_holder.cpp)
  set_target_properties(veltra_pch_library PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_link_libraries(veltra_pch_library PRIVATE Qt6::Widgets)
  target_precompile_headers(veltra_pch_library PRIVATE ${VELTRA_PCH_QT_HEADERS})
  veltra_warnings(veltra_pch_library)
endif()

# veltra_precompiled_headers(<target> LIBRARY|TESTS)
function(veltra_precompiled_headers target kind)
  if(NOT VELTRA_PCH)
    return()
  endif()
  if(kind STREQUAL "LIBRARY")
    target_precompile_headers(${target} REUSE_FROM veltra_pch_library)
  else()
    target_precompile_headers(${target} PRIVATE ${VELTRA_PCH_TEST_HEADERS})
  endif()
endfunction()
