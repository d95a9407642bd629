#pragma once
// The designer's elements in the order of its element collection, each with
// its geometry in twips as the layout gives it and as the scaling changes it
// (the widget gets it in pixels through the one converter).

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

namespace veltra::qry {

struct DesignerElement {
    QString name;
    QPointer<QWidget> widget;
    double left = 0, top = 0, width = 0, height = 0; // twips
};

class ElementCollection {
public:
    // Adds the element with its design geometry and places its widget.
    QWidget* add(const QString& name, QWidget* widget, double left, double top, double width, double height);

    DesignerElement* find(const QString& name);
    const DesignerElement* find(const QString& name) const;
    std::vector<DesignerElement>& all() { return elements_; }

    // Puts the element's twips geometry on its widget. The layout is drawn
    // right to left; under a parent that lays out left to right the widget
    // stands at the mirror of its place and keeps to it as the parent's
    // width changes.
    static void place(const DesignerElement& element);
    void setGeometry(const QString& name, double left, double top, double width, double height);

private:
    std::vector<DesignerElement> elements_;
};

} // namespace veltra::qry
