/*
 * Builds message boxes on an FMessage form and turns the pressed button into a result code. MsgBox
 * decodes a style bit mask into parallel lists of captions, closing flags and answers, shows the
 * form, then maps the selected position back through the answers. DisplayError shows a fixed
 * Close/Copy/Help box and returns nothing. Clicks that come back through ButtonClicked are served
 * while the form still exists: help is requested with a synthetic F1, and Copy puts the text kept
 * in prompt_ on the clipboard.
 */
#include "CMessage.h"

#include "CaptionModule.h"
#include "FMessage.h"
#include "foundation_state.h"
#include "message_box/message_box.h"
#include "program_info.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <algorithm>

namespace veltra {
namespace {

// One button as data. The caption is looked up by captionKey, with the UTF-8 defaultCaption handed
// along as the default; a result of 0 also marks the button as one that does not close the box.
struct ButtonKind {
    const char* captionKey;
    const char* defaultCaption;
    int result; // 0: Help, which answers nothing
};

const ButtonKind kOk{"MsgboxOkCaption", "אישור", msgbox::Ok};
const ButtonKind kCancel{"MsgboxCancelCaption", "ביטול", msgbox::Cancel};
const ButtonKind kAbort{"MsgboxAbortCaption", "בטל פעולה", msgbox::Abort};
const ButtonKind kRetry{"MsgboxRetryCaption", "נסה שנית", msgbox::Retry};
const ButtonKind kIgnore{"MsgboxIgnoreCaption", "התעלם", msgbox::Ignore};
const ButtonKind kYes{"MsgboxYesCaption", "כן", msgbox::Yes};
const ButtonKind kNo{"MsgboxNoCaption", "לא", msgbox::No};
const ButtonKind kHelp{"MsgboxHelpCaption", "עזרה", 0};

// The low three bits of the style choose the set, listed in left-to-right order. A value without a
// case of its own gets OK alone.
QList<ButtonKind> buttonSet(int32_t style) {
    switch (style & 7) {
    case msgbox::OkCancel: return {kOk, kCancel};
    case msgbox::AbortRetryIgnore: return {kAbort, kRetry, kIgnore};
    case msgbox::YesNoCancel: return {kYes, kNo, kCancel};
    case msgbox::YesNo: return {kYes, kNo};
    case msgbox::RetryCancel: return {kRetry, kCancel};
    default: return {kOk};
    }
}

// F1 to the active window opens the program's help for the form's context.
void sendHelpKey(QWidget* fallback) {
    // The focused widget comes first, then the active window, then the box itself; with none of
    // them the request is dropped.
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        target = fallback;
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    // sendEvent delivers synchronously and does not take ownership, so both events can live on the
    // stack.
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace

namespace {

// The window a box belongs to: the active window only while it is shown.
// Just after a window closes (the splash, the login dialog) the toolkit may
// still call it active; a box tied to a window that is no longer shown is
// never mapped by the window system, and the client would wait on it for
// good. Then the main window, when shown, or none.
QWidget* ownerOfBox() {
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible())
        return active;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("VORIREV") && top->isVisible())
            return top;
    return nullptr;
}

} // namespace

CMessage::CMessage(QObject* parent) : QObject(parent) {}

CMessage::~CMessage() {
    delete m_frmMessage;
    delete m_frmError;
}

// Returns the pressed button's result, or 0 when no valid selection can be read.
int32_t CMessage::MsgBox(const QString& Prompt, int32_t Buttons, const QString& Title, const QString& HelpFile,
                         int32_t Context) {
    m_frmMessage = new FMessage(ownerOfBox());
    connect(m_frmMessage, &FMessage::ButtonClicked, this, &CMessage::m_frmMessage_ButtonClicked);
    prompt_ = Prompt;

    m_frmMessage->MessageTitle(Title);
    m_frmMessage->setHelpContextId(Context);

    QList<ButtonKind> kinds = buttonSet(Buttons);
    if (Buttons & msgbox::MsgBoxHelpButton)
        kinds.append(kHelp);
    // The reversal has to come before the lists are built, so that captions, closing flags and
    // results share one order. Help is already in and moves to the front.
    const bool rtl = foundationState().sw_rtl;
    if (rtl)
        std::reverse(kinds.begin(), kinds.end());
    QStringList captions;
    QList<bool> closing;
    QList<int> results;
    for (const ButtonKind& kind : kinds) {
        captions.append(GetCaption(QString::fromLatin1(kind.captionKey), QString::fromUtf8(kind.defaultCaption)));
        closing.append(kind.result != 0);
        results.append(kind.result);
    }
    m_frmMessage->ButtonText(captions);
    m_frmMessage->ButtonsUnload(closing);
    m_frmMessage->setAnswers(Buttons, results);
    // The details answer of a bracketed host question is its Cancel, and
    // only a Yes/No/Cancel question has one.
    if ((Buttons & 7) == msgbox::YesNoCancel)
        m_frmMessage->setDetailsButton(int(results.indexOf(int(msgbox::Cancel))));

    // Only the four single icon values pass; another combination of these bits, such as 80,
    // becomes 0.
    const int icon = Buttons & 0x70;
    m_frmMessage->MessageIcon(icon == 16 || icon == 32 || icon == 48 || icon == 64 ? icon : 0);

    // The style counts the default button from the first logical one, so it is mirrored when the
    // order was reversed. With Yes/No/Cancel and 0x100, k is 1 and n is 3, giving index 1, No;
    // with k at 0 the index is 2, Yes.
    const int k = (Buttons & 0x300) / 256;
    const int n = int(kinds.size());
    m_frmMessage->DefualtButton(int16_t(rtl ? (n - 1) - k : k));

    m_frmMessage->setPromptRightToLeft(Buttons & msgbox::MsgBoxRight);
    m_frmMessage->TopMost(Buttons & msgbox::SetForeground);

    FoundationState& s = foundationState();
    // The caller's help file replaces the program's only while the box is shown, so F1 pressed
    // from the box finds it; the program's own is put back afterwards.
    const QString programHelpFile = s.app_help_file;
    s.app_help_file = HelpFile;
    QString shown = Prompt;
    m_frmMessage->ShowMessage(shown);
    s.app_help_file = programHelpFile;

    int32_t result = 0;
    if (m_frmMessage) {
        // The selection is a position in the displayed order, the same order as results.
        const int selected = m_frmMessage->SelectedButton();
        if (selected >= 0 && selected < results.size())
            result = results[selected];
        delete m_frmMessage;
    }
    return result;
}

void CMessage::DisplayError(const QString& Prompt, bool ShowHelp, int32_t Context) {
    m_frmError = new FMessage(ownerOfBox());
    connect(m_frmError, &FMessage::ButtonClicked, this, &CMessage::m_frmError_ButtonClicked);
    prompt_ = Prompt;

    const QString product = programProductName();
    m_frmError->MessageTitle(product.isEmpty() ? programTitle() : product);
    m_frmError->setHelpContextId(Context);
    // The positions are fixed, not mirrored for right-to-left: m_frmError_ButtonClicked relies on
    // Copy being 1 and Help being 2.
    QStringList captions{QStringLiteral("Close"), QStringLiteral("Copy")};
    QList<bool> closing{true, false};
    QList<int> answers{int(msgbox::Ok), 0};
    if (ShowHelp) {
        captions.append(QStringLiteral("Help"));
        closing.append(false);
        answers.append(0);
    }
    m_frmError->ButtonText(captions);
    m_frmError->ButtonsUnload(closing);
    m_frmError->setAnswers(msgbox::Critical, answers);
    m_frmError->MessageIcon(msgbox::Critical);
    m_frmError->DefualtButton(0);
    m_frmError->setPromptRightToLeft(false);
    m_frmError->TopMost(true);
    QString shown = Prompt;
    m_frmError->ShowMessage(shown);
    delete m_frmError;
}

// The index is not needed, as Help is the one button MsgBox marks as not closing.
void CMessage::m_frmMessage_ButtonClicked(int32_t) { sendHelpKey(m_frmMessage); }

void CMessage::m_frmError_ButtonClicked(int32_t Index) {
    if (Index == 1) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(prompt_);
    } else if (Index == 2) {
        sendHelpKey(m_frmError);
    }
}

} // namespace veltra
