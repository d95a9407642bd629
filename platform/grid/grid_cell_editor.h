#pragma once
// The editor of one cell: a line edit, or a combo box for a column with a
// choice list, placed over the cell inside the pane that shows it (so it
// scrolls with the cell). The grid filters its keys and decides when it
// opens and closes.

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QComboBox;
class QLineEdit;
class QObject;
class QWidget;

namespace veltra::grid {

class GridCellEditor {
public:
    struct Options {
        QString text;
        QStringList items;     // a combo box when not empty
        bool typedValues = false; // the combo box also takes typed text
        QFont font;
        Qt::Alignment alignment;
        int maxLength = 0; // what the user may type; 0: no limit
        bool selectAll = false;
        bool masked = false; // echoes asterisks
        bool button = false;  // a line edit with a button at its end
        QPixmap buttonPicture; // the button's picture; none: three dots
    };

    // keyFilter receives the editor's events; changed is called for every
    // change the user makes to the text.
    GridCellEditor(QObject* keyFilter, std::function<void()> changed);
    ~GridCellEditor();

    // Called when the user presses the editor's button.
    void setButtonPressed(std::function<void()> pressed) { buttonPressed_ = std::move(pressed); }
    void setButtonPicture(const QPixmap& picture);

    bool isOpen() const { return widget_ != nullptr; }
    int row() const { return row_; }
    int col() const { return col_; }
    QWidget* widget() const { return widget_; }
    bool owns(const QObject* object) const;

    void open(QWidget* parent, const QRect& rect, int row, int col, const Options& options);
    void close();
    void setGeometry(QWidget* parent, const QRect& rect);

    QString text() const;
    void setText(const QString& text);
    void insert(const QString& text);
    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    void setMaxLength(int length);
    // The list item shown (-1: no list, or a typed text that is no item).
    int comboIndex() const;
    void setComboIndex(int index);

private:
    QLineEdit* lineEdit() const; // the line edit, also the combo box's own
    void applyLimit();

    QObject* keyFilter_;
    std::function<void()> changed_;
    QWidget* widget_ = nullptr;
    QComboBox* combo_ = nullptr;
    QAction* button_ = nullptr;
    std::function<void()> buttonPressed_;
    int row_ = -1;
    int col_ = -1;
    int limit_ = 0;
};

} // namespace veltra::grid
