#pragma once
// The record navigation bar of the input screen's form mode (programmatic
// identifier "recordStepper.navigation"): a position box that shows the
// host's text about the current record, with five picture buttons laid over
// it — new, last and next at its left, first and previous at its right. The
// host sets the text, the tool tips and the button states and moves between
// records when a button's event comes; the bar keeps no record position of
// its own, and it keeps the position box's size whatever its container asks.
//
// Geometry is kept in twips as laid out at design time (the box 1800 × 285,
// the buttons 250 wide).

#include <QHash>
#include <QRect>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace veltra {

// Registers the library's classes with the object factory.
void register_RecordStepper();

namespace controls {
class ControlSite;
class PropertyBag;
} // namespace controls

} // namespace veltra

class navigation : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool EnableNewRec READ EnableNewRec WRITE setEnableNewRec)
    Q_PROPERTY(bool EnableLastRec READ EnableLastRec WRITE setEnableLastRec)
    Q_PROPERTY(bool EnablePrevRec READ EnablePrevRec WRITE setEnablePrevRec)
    Q_PROPERTY(bool EnableNextRec READ EnableNextRec WRITE setEnableNextRec)
    Q_PROPERTY(bool EnableFirstRec READ EnableFirstRec WRITE setEnableFirstRec)
    Q_PROPERTY(QString Text READ Text WRITE setText)
public:
    explicit navigation(QWidget* parent = nullptr);

    // Tool tips: written only, there is no reading them back.
    void setCmdNewToolTip(const QString& tip);
    void setCmdLastToolTip(const QString& tip);
    void setCmdNextToolTip(const QString& tip);
    void setCmdPrevToolTip(const QString& tip);
    void setCmdFirstToolTip(const QString& tip);

    QString Text() const;
    void setText(const QString& text);

    bool EnableNewRec() const;
    void setEnableNewRec(bool on);
    bool EnableLastRec() const;
    void setEnableLastRec(bool on);
    bool EnablePrevRec() const;
    void setEnablePrevRec(bool on);
    bool EnableNextRec() const;
    void setEnableNextRec(bool on);
    bool EnableFirstRec() const;
    void setEnableFirstRec(bool on);

    // The bar's own Visible and enabled: a write reaches the position box and
    // all five buttons, a read tells the position box's state only. (The
    // widget's own visibility and enabled state stay the container's.)
    bool Visible() const;
    void setPartsVisible(bool on);
    bool enabled() const;
    void setPartsEnabled(bool on);

    // The five button states the container saves with a form.
    void ReadProperties(const veltra::controls::PropertyBag& bag);
    void WriteProperties(veltra::controls::PropertyBag& bag) const;

    veltra::controls::ControlSite* site() const { return site_; }
    // A part's place within the bar, in twips.
    QRect partGeometry(const QWidget* part) const;

    QLineEdit* txt_navigation;
    QToolButton* cmd_first_rec;
    QToolButton* cmd_new_rec;
    QToolButton* cmd_last_rec;
    QToolButton* cmd_next_rec;
    QToolButton* cmd_prev_rec;

signals:
    void PrevRec();
    void FirstRec();
    void NextRec();
    void LastRec();
    void NewRec();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place(QWidget* part, const QRect& twipsRect);
    void layOutButtons();
    void setButtonEnabled(QToolButton* button, bool on, const char* member);

    veltra::controls::ControlSite* site_;
    QHash<const QWidget*, QRect> twipsRects_;
};
