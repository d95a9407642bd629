#include "shell/designer_element.h"

#include "geometry/twips.h"

#include <cmath>

namespace veltra::qry {

QWidget* ElementCollection::add(const QString& name, QWidget* widget, double left, double top, double width,
                                double height) {
    widget->setObjectName(name);
    elements_.push_back({name, widget, left, top, width, height});
    place(elements_.back());
    return widget;
}

DesignerElement* ElementCollection::find(const QString& name) {
    for (DesignerElement& e : elements_)
        if (e.name == name)
            return &e;
    return nullptr;
}

const DesignerElement* ElementCollection::find(const QString& name) const {
    return const_cast<ElementCollection*>(this)->find(name);
}

void ElementCollection::place(const DesignerElement& e) {
    if (!e.widget)
        return;
    const auto px = [](double t) { return twips::toPixels(int(std::lround(t))); };
    e.widget->setGeometry(px(e.left), px(e.top), std::max(0, px(e.width)), std::max(0, px(e.height)));
}

void ElementCollection::setGeometry(const QString& name, double left, double top, double width, double height) {
    DesignerElement* e = find(name);
    if (!e)
        return;
    e->left = left;
    e->top = top;
    e->width = width;
    e->height = height;
    place(*e);
}

} // namespace veltra::qry
