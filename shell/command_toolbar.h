#pragma once
// A toolbar of keyed buttons addressed by position (from 1, separators
// counted) or by key, each with a tool tip, a picture taken by key from the
// toolbar's image list, a style (plain, separator or drop-down) and, for a
// drop-down, its keyed items with their texts and tags. Enabled and Visible
// are properties, so one setter can switch a button, a menu item or a
// control by name.

#include <QList>
#include <QObject>
#include <QString>
#include <QToolBar>

class QAction;
class QMenu;
class QToolButton;

namespace veltra {

class CommandToolbar;
class ImageList;
class ToolbarButton;

// One item of a drop-down button.
class ButtonMenu : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(bool visible READ Visible WRITE setVisible)
public:
    ButtonMenu(ToolbarButton* parent, int index, const QString& key, const QString& text, const QString& tag);

    ToolbarButton* Parent() const { return parent_; }
    int Index() const { return index_; }
    QString Key() const { return key_; }
    QString Text() const;
    void setText(const QString& text);
    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    bool Enabled() const;
    void setEnabled(bool on);
    bool Visible() const;
    void setVisible(bool on);
    QAction* action() const { return action_; }

private:
    ToolbarButton* parent_;
    int index_;
    QString key_;
    QString tag_;
    QAction* action_;
};

class ToolbarButton : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(bool visible READ Visible WRITE setVisible)
public:
    enum Style { tbrDefault = 0, tbrSeparator = 3, tbrDropdown = 5 };

    CommandToolbar* toolbar() const { return toolbar_; }
    int Index() const { return index_; }
    QString Key() const { return key_; }
    int Style() const { return style_; }
    void setStyle(int style);
    QString ToolTipText() const { return toolTip_; }
    void setToolTipText(const QString& text);
    // The key of the picture shown; setting it takes the picture from the
    // toolbar's image list (a key the list lacks is a run-time error).
    QString Image() const { return image_; }
    void setImage(const QString& key);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool Visible() const { return visible_; }
    void setVisible(bool on);

    ButtonMenu* addButtonMenu(const QString& key, const QString& text, const QString& tag);
    int ButtonMenusCount() const { return int(menus_.size()); }
    // Items by position from 1 (error 35600 outside) or by key (35601).
    ButtonMenu* ButtonMenus(int index) const;
    ButtonMenu* ButtonMenus(const QString& key) const;

    // The widget of a button; nullptr for a separator.
    QToolButton* widget() const { return button_; }
    QAction* action() const { return action_; }

private:
    friend class CommandToolbar;
    ToolbarButton(CommandToolbar* toolbar, int index, const QString& key, int style);
    void applyStyle();

    CommandToolbar* toolbar_;
    int index_;
    QString key_;
    int style_;
    QString toolTip_;
    QString image_;
    bool enabled_ = true;
    bool visible_ = true;
    QToolButton* button_ = nullptr;
    QAction* action_ = nullptr;
    QMenu* dropDown_ = nullptr;
    QList<ButtonMenu*> menus_;
};

class CommandToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit CommandToolbar(const QString& name, QWidget* parent = nullptr);

    void setImageList(const veltra::ImageList* list) { images_ = list; }
    const veltra::ImageList* imageList() const { return images_; }

    // Appends a button (a separator for style 3) at the next position.
    ToolbarButton* addButton(const QString& key, int style, const QString& toolTip = QString());
    int ButtonsCount() const { return int(buttons_.size()); }
    // Buttons by position from 1 (error 35600 outside) or by key (35601).
    ToolbarButton* Buttons(int index) const;
    ToolbarButton* Buttons(const QString& key) const;
    // The button of a key, or nullptr.
    ToolbarButton* findButton(const QString& key) const;

signals:
    void ButtonClick(veltra::ToolbarButton* button);
    void ButtonMenuClick(veltra::ButtonMenu* item);
    // A mouse button went down on the toolbar (1 left, 2 right).
    void MouseDown(int button, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    const veltra::ImageList* images_ = nullptr;
    QList<ToolbarButton*> buttons_;
};

} // namespace veltra
