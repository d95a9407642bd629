#pragma once
// The dialog behind the program's message box: an optional icon, a
// word-wrapped prompt and a row of one to four buttons. It sizes itself to
// the prompt within fixed limits (all arithmetic in twips), centres the
// button row, colours the focused button and remembers the button pressed.
// Its caller gives it the captions, which buttons close it, the icon, the
// title and the default button, shows it modally with ShowMessage and then
// reads SelectedButton. Buttons that do not close it raise ButtonClicked.

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QLabel;
class VeltraButton;

namespace veltra {

class FMessage : public QDialog {
    Q_OBJECT
public:
    static constexpr int kButtons = 4;

    explicit FMessage(QWidget* parent = nullptr);

    void DefualtButton(int16_t index);
    void MessageIcon(int32_t icon);
    void MessageTitle(const QString& title);
    void ButtonText(const QStringList& captions);
    void ButtonsUnload(const QList<bool>& closing);
    void TopMost(bool on);
    void ButtonDefault(int16_t index);
    int32_t SelectedButton() const { return selected_; }
    void ShowMessage(QString& prompt);

    // The prompt right-aligned and read right to left, or left-aligned and
    // read left to right; the form reads the same way.
    void setPromptRightToLeft(bool rightToLeft);
    void setHelpContextId(int32_t id) { helpContextId_ = id; }
    int32_t helpContextId() const { return helpContextId_; }
    // What each button answers (0 for none), and the style the box was asked
    // with: the message-box answer hook answers through them, and Escape
    // presses the button that answers Cancel.
    void setAnswers(int style, const QList<int>& answers);
    // The button captioned "details" when the prompt begins with a bracketed
    // code; -1 for none.
    void setDetailsButton(int index) { detailsButton_ = index; }

    // The layout, in twips, as ShowMessage computed it.
    double windowWidth() const { return width_; }
    double windowHeight() const { return height_; }
    double labelLeft() const { return labelLeft_; }
    double labelWidth() const { return labelWidth_; }
    double labelHeight() const { return labelHeight_; }
    double buttonLeft(int index) const { return buttonLeft_[index]; }
    int buttonWidth(int index) const;
    // The button at a place of the tab order (-1 past its end); place 0 has
    // the focus when the window opens.
    int tabOrderButton(int place) const;
    int shownButtons() const { return int(captions_.size()); }
    bool iconShown() const { return icon_ != 0; }
    QString promptShown() const;
    VeltraButton* cmdButton(int index) const { return cmdButton_[index]; }
    QLabel* lblMessage() const { return lblMessage_; }

signals:
    void ButtonClicked(int32_t Index);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void press(int index);
    void layOut(QString& prompt);
    void placeButtons(int n);
    void moveToTabPlace(int button, int place);
    void applyTabOrder();
    void applyGeometry();
    double textWidth(const QString& prompt) const;
    double wrappedLabelHeight(const QString& text) const;
    bool isShownButton(int index) const { return index >= 0 && index < captions_.size(); }

    QLabel* picIcon_ = nullptr;
    QLabel* lblMessage_ = nullptr;
    QWidget* picButtons_ = nullptr;
    std::array<VeltraButton*, kButtons> cmdButton_{};

    QStringList captions_;
    QList<bool> closing_;
    int32_t selected_ = 0;
    int32_t icon_ = 0;
    int16_t defaultButton_ = 0;
    int32_t helpContextId_ = 0;
    int style_ = 0;
    QList<int> answers_;
    int detailsButton_ = -1;
    QList<int> tabOrder_;

    double width_;
    double height_;
    double labelLeft_;
    double labelWidth_;
    double labelHeight_;
    std::array<double, kButtons> buttonLeft_{};
    // Read right to left: the icon, the prompt and the buttons mirrored.
    bool rightToLeft_ = false;
};

} // namespace veltra
