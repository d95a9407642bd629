#pragma once
// The keyboard window: a small tool window with the on-screen Hebrew
// keyboard Iturit_win1 (added when the window is made), filled by the input
// screen with a field's text. The confirmed text goes back to the active
// input screen and the window unloads; the window follows the keyboard's
// height as rows of keys come and go.

#include "Iturit_win.h"

#include <QPointer>
#include <QVariantList>
#include <QWidget>

namespace veltra {

class frm_iturit_auto : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 6900;
    static constexpr int kHeightTwips = 855;

    explicit frm_iturit_auto(QWidget* parent = nullptr);
    ~frm_iturit_auto() override;

    // The control added at load; nullptr when it could not be made.
    Iturit_win* Iturit_win1() const { return Iturit_win1_; }
    // The window's height with its frame, in twips.
    int Height() const;

    void Iturit_win1_ObjectEvent(const QString& name, const QVariantList& params);
    void Iturit_win1_Ishur(const QString& w_text);
    void Iturit_win1_less() { resize_iturit_win(); }
    void Iturit_win1_more() { resize_iturit_win(); }
    void resize_iturit_win();

private:
    void Form_Load();
    void setHeight(int twipsHeight);

    QPointer<Iturit_win> Iturit_win1_;
};

} // namespace veltra
