/*
 * Builds the font dialog from a Request and reads the choice back from its widgets. The
 * constructor sets the family, size and style controls from the request's font, with the size list
 * from offeredFontSizes(); the colour button is created only with kFontEffects. Only the colour is
 * kept apart from the widgets, in color_: chosen() assembles the font when called, so it must run
 * while the dialog still exists.
 */
#include "common_dialog/font_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QPushButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QVBoxLayout>
#include <cstdlib>

namespace veltra::commondialog {

QList<int> offeredFontSizes(const Request& request) {
    QList<int> sizes;
    // Limits that make no range (a minimum of 0, or a maximum below the minimum) fall back to the
    // fixed list, so the result is never empty. Limits 10 and 12 give 10, 11, 12.
    if ((request.flags & kFontLimitSize) && request.minSize > 0 && request.maxSize >= request.minSize) {
        for (int s = request.minSize; s <= request.maxSize; ++s)
            sizes << s;
        return sizes;
    }
    return {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
}

FontDialog::FontDialog(QWidget* owner, const Request& request) : QDialog(owner) {
    setWindowTitle(request.title);
    name = new QFontComboBox(this);
    name->setEditable(false);
    if (!request.font.family().isEmpty())
        name->setCurrentFont(request.font);
    size = new QComboBox(this);
    size->setEditable(false);
    const QList<int> sizes = offeredFontSizes(request);
    int nearest = 0;
    // The closest offered size is selected. The strict comparison below leaves a tie with the
    // smaller size, so with the fixed list 13 selects 12, not 14. A font set in pixels has a
    // pointSize() of -1 and lands on the first entry.
    const int wanted = request.font.pointSize();
    for (int i = 0; i < sizes.size(); ++i) {
        size->addItem(QString::number(sizes[i]), sizes[i]);
        if (std::abs(sizes[i] - wanted) < std::abs(sizes[nearest] - wanted))
            nearest = i;
    }
    size->setCurrentIndex(nearest);
    bold = new QCheckBox(tr("Bold"), this);
    bold->setChecked(request.font.bold());
    italic = new QCheckBox(tr("Italic"), this);
    italic->setChecked(request.font.italic());
    underline = new QCheckBox(tr("Underline"), this);
    underline->setChecked(request.font.underline());

    auto* form = new QFormLayout;
    form->addRow(tr("Font"), name);
    form->addRow(tr("Size"), size);
    form->addRow(bold);
    form->addRow(italic);
    form->addRow(underline);
    if (request.flags & kFontEffects) {
        color = new QPushButton(this);
        // Comes after the button is created, since setChosenColor() also paints it.
        setChosenColor(request.color.isValid() ? request.color : QColor(Qt::black));
        connect(color, &QPushButton::clicked, this, [this] {
            const QColor picked = QColorDialog::getColor(color_, this, tr("Color"));
            if (picked.isValid())
                setChosenColor(picked);
        });
        form->addRow(tr("Color"), color);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void FontDialog::setChosenColor(const QColor& c) {
    color_ = c;
    if (color)
        color->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
}

QFont FontDialog::chosen() const {
    QFont font = name->currentFont();
    font.setPointSize(size->currentData().toInt());
    font.setBold(bold->isChecked());
    font.setItalic(italic->isChecked());
    font.setUnderline(underline->isChecked());
    return font;
}

} // namespace veltra::commondialog
