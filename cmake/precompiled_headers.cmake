# Precompiled headers: the Qt and standard headers nearly every unit of ours
# includes. They are compiled twice in all: once for the libraries, in
# veltra_pch_library, and once for the test programs, in veltra_pch_tests
# (the same headers with GoogleTest and GoogleMock on top), each reused by
# its targets (REUSE_FROM). Qt Test stays out of the tests' set: it reads the
# folders Qt Test defines for each test program (QT_TESTCASE_BUILDDIR and
# QT_TESTCASE_SOURCEDIR), and a header compiled with other values of a macro
# it reads is not used.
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
  <gtest/gtest.h> <gmock/gmock.h>)

if(VELTRA_PCH)
  add_library(veltra_pch_library OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_holder.cpp)
  set_target_properties(veltra_pch_library PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_link_libraries(veltra_pch_library PRIVATE Qt6::Widgets)
  target_precompile_headers(veltra_pch_library PRIVATE ${VELTRA_PCH_QT_HEADERS})
  veltra_warnings(veltra_pch_library)

  add_library(veltra_pch_tests OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_holder.cpp)
  set_target_properties(veltra_pch_tests PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_link_libraries(veltra_pch_tests PRIVATE Qt6::Widgets GTest::gtest GTest::gmock)
  target_precompile_headers(veltra_pch_tests PRIVATE ${VELTRA_PCH_TEST_HEADERS})
  veltra_warnings(veltra_pch_tests)
  veltra_test_unit_options(veltra_pch_tests)
endif()

# veltra_precompiled_headers(<target> LIBRARY|TESTS)
function(veltra_precompiled_headers target kind)
  if(NOT VELTRA_PCH)
    return()
  endif()
  if(kind STREQUAL "LIBRARY")
    target_precompile_headers(${target} REUSE_FROM veltra_pch_library)
  else()
    target_precompile_headers(${target} REUSE_FROM veltra_pch_tests)
  endif()
endfunction()
