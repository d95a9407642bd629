#pragma once
// The busy window: a small borderless window with the busy animation and
// the caption "communicating with the server", shown while the client waits
// for the host. Its exit picture gives up the wait and leaves the entry.
// Made is loaded (the control is added); destroyed is unloaded (the
// animation stops and the stop-process window goes). The window is as wide
// as its caption needs, the caption clear of the exit picture, and it shows
// centred on its owner, the main window (on the screen when it has none).

#include "Tik_Animation.h"

#include <QPointer>
#include <QVariantList>
#include <QWidget>

class QToolButton;

namespace veltra {

class frm_animation : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 2985;
    static constexpr int kHeightTwips = 2865;

    explicit frm_animation(QWidget* parent = nullptr);
    ~frm_animation() override;

    // The busy control added at load; nullptr when it could not be made.
    Tik_Animation* Tik_Animation1() const { return Tik_Animation1_; }
    QToolButton* pic_exit;

    void Form_Activate() {}
    void PS_MvFrm(QWidget* w_form);
    void pic_exit_Click();
    // A caption of the window's own (the connection's wait names the host),
    // the window widened to hold it; empty: the window's usual caption.
    void set_caption(const QString& text);
    // The control raises no events; any that came would be ignored.
    void Tik_Animation1_ObjectEvent(const QString& name, const QVariantList& params);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    static QString default_caption();
    void fit_to_caption();
    void centre_on_owner();
    void Form_Unload();

    QPointer<Tik_Animation> Tik_Animation1_;
};

} // namespace veltra
