#pragma once
// A panel of a status bar: its text, its minimum width in twips, its style
// (0 text, 6 today's date), its sizing (0 fixed, 1 sharing the free room,
// 2 fitting its text) and its bevel (0 none, 1 inset, 2 raised).

#include <QElapsedTimer>
#include <QLabel>
#include <QList>

class QStatusBar;
class QTimer;

namespace veltra {

class StatusPanel : public QLabel {
    Q_OBJECT
public:
    enum Style { sbrText = 0, sbrDate = 6 };
    enum AutoSize { sbrNoAutoSize = 0, sbrSpring = 1, sbrContents = 2 };

    StatusPanel(int index, QWidget* parent);

    int Index() const { return index_; }
    QString Text() const { return make_ ? make_() : text_; }
    void setText(const QString& text);
    // A text the logic keeps in visual order (written for a panel drawn
    // from the left) while the panel draws its reading order.
    void setText(const QString& text, const QString& shown);
    // The text at once, its showing when the event loop next runs: a text
    // that changes many times in one go (once a host record, for instance)
    // is drawn and measured once.
    void setTextSoon(const QString& text);
    // The same for a text that would change with every call: the text is
    // made when it is asked for or shown, not at each change, and shown at
    // most every kMadeTextShownEveryMs (a stream of host records, handled
    // in slices, would redraw the status bar between every two). Calls
    // while one waits to be shown cost nothing (`textSoonPending`).
    static constexpr int kMadeTextShownEveryMs = 200;
    void setTextSoon(QString (*make)());
    bool textSoonPending() const { return make_ != nullptr; }
    double MinWidth() const { return minWidth_; }
    void setMinWidth(double twipsWidth);
    double Width() const { return width_; }
    void setWidth(double twipsWidth);
    int Style() const { return style_; }
    void setStyle(int style);
    int AutoSize() const { return autoSize_; }
    void setAutoSize(int autoSize);
    int Bevel() const { return bevel_; }
    void setBevel(int bevel);

private:
    void applySize();
    void showDate();
    void showSoon(int delayMs = 0);

    int index_;
    QString text_;
    double minWidth_ = 150;
    double width_ = 1440;
    int style_ = sbrText;
    int autoSize_ = sbrNoAutoSize;
    int bevel_ = 1;
    QTimer* dateTimer_ = nullptr;
    QTimer* showTimer_ = nullptr;
    QString (*make_)() = nullptr;
    QElapsedTimer madeTextShown_;
};

// Fills a status bar with panels 1 to count, laid out from the left.
QList<StatusPanel*> addStatusPanels(QStatusBar* bar, int count);

} // namespace veltra
