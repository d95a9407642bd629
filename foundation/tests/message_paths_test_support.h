#pragma once
// Shared by the tests of the message line, the host's questions and the
// small windows: a fresh start with the communication form on a recorded
// host link, the main window loaded, the component libraries registered as
// the program registers them,
// message sounds heard by the test, and input screens opened as the main
// window's children.

#include "VORIREV.h"
#include "component_libraries.h"
#include "foundation_test_support.h"
#include "kelet.h"
#include "message_box/message_beep.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

namespace veltra::testing {

class MessagePathsTest : public FoundationTest {
protected:
    frm_tikshoret session;
    QList<ClientRecord> sent;
    bool closed = false;
    std::unique_ptr<VORIREV> main;
    QList<int> beeps;

    void SetUp() override {
        FoundationTest::SetUp();
        resetProgramEnd();
        register_component_libraries();
        session.setRecordWriter(std::make_unique<RecordingWriter>(&sent, &closed));
        msgbox::setBeepListener([this](int type) { beeps.append(type); });
        main = std::make_unique<VORIREV>();
    }

    void TearDown() override {
        msgbox::setBeepListener({});
        main.reset();
        flushDeletes();
        resetProgramEnd();
        FoundationTest::TearDown();
    }

    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // An input screen as the main window's active child.
    kelet* openScreen(const QString& hostName = QStringLiteral("W_CUSTOMERS")) {
        auto* screen = new kelet;
        screen->WindowCaptionFrom4gl = hostName;
        QMdiSubWindow* child = main->mdi->addSubWindow(screen);
        child->show();
        main->mdi->setActiveSubWindow(child);
        return screen;
    }

    // A child window of another kind, active.
    QWidget* openWindow(const QString& name, const QString& caption) {
        auto* form = new QWidget;
        form->setObjectName(name);
        form->setWindowTitle(caption);
        QMdiSubWindow* child = main->mdi->addSubWindow(form);
        child->show();
        main->mdi->setActiveSubWindow(child);
        return form;
    }

    QStringList sentOps() const {
        QStringList ops;
        for (const ClientRecord& r : sent)
            ops << r.op;
        return ops;
    }
};

} // namespace veltra::testing
