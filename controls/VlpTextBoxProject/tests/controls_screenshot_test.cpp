// A picture of the field and navigation controls as an input screen and the
// program's message box show them, right to left and left to right, saved
// under the build folder's artefacts for a reviewer to look at: a plain, an
// auto-complete, a lookup and a required field, a date field with its
// calendar open, the record navigation bar and three flat buttons (the
// default one focused, one under the pointer).

#include "VeltraButton.h"
#include "VlpTextBox.h"
#include "control_host/property_bag.h"
#include "geometry/twips.h"
#include "inner_parts.h"
#include "navigation.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace veltra {
namespace {

constexpr int kFormWidth = 560, kFormHeight = 330;

struct Shot {
    std::unique_ptr<QWidget> form;
    VlpTextBox* date = nullptr;
    VeltraButton* hovered = nullptr;
};

// Places a part at its left-to-right place, mirrored in a right-to-left form.
void place(QWidget* part, int x, int y, bool rtl) {
    part->move(rtl ? kFormWidth - x - part->width() : x, y);
}

VlpTextBox* field(QWidget* form, const QString& text, int type, bool autoComplete, bool iturit, bool required,
                  int y, bool rtl) {
    auto* f = new VlpTextBox(form);
    f->ReadProperties(controls::PropertyBag());
    f->setRightToLeft(rtl);
    f->setAlignment(rtl ? 1 : 0);
    f->setBorderStyle(VlpTextBox::ccFixedSingle);
    f->setAppearance(VlpTextBox::cc23D);
    f->setBackColor(QColor(254, 253, 235));
    f->setTextWidth(2400);
    f->setTextHeight(300);
    f->setControlType(type);
    f->setIsAutoComplete(autoComplete);
    f->setAsIturit(iturit);
    f->setShowImage(true);
    f->setRequiredField(required);
    f->setText(text);
    place(f, 150, y, rtl);
    auto* caption = new QLabel(form);
    caption->setText(rtl ? QStringLiteral("שדה") : QStringLiteral("Field"));
    caption->resize(100, 21);
    caption->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
    place(caption, 20, y, rtl);
    return f;
}

Shot dress(bool rtl) {
    Shot s;
    s.form = std::make_unique<QWidget>();
    s.form->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    s.form->setGeometry(40, 40, kFormWidth, kFormHeight);
    QPalette p = s.form->palette();
    p.setColor(QPalette::Window, QColor(236, 236, 236));
    s.form->setPalette(p);
    s.form->setAutoFillBackground(true);

    field(s.form.get(), rtl ? QStringLiteral("ישראל ישראלי") : QStringLiteral("John Smith"), VlpTextBox::StringType,
          false, false, false, 20, rtl);
    field(s.form.get(), QStringLiteral("10045"), VlpTextBox::NumberType, true, false, true, 50, rtl);
    field(s.form.get(), rtl ? QStringLiteral("תל אביב") : QStringLiteral("Tel Aviv"), VlpTextBox::StringType, false,
          true, false, 80, rtl);
    s.date = field(s.form.get(), QStringLiteral("15/03/2024"), VlpTextBox::DateType, false, false, false, 110, rtl);

    auto* bar = new ::navigation(s.form.get());
    bar->setText(rtl ? QStringLiteral("רשומה 3 מתוך 12") : QStringLiteral("3 of 12"));
    bar->setEnableFirstRec(true);
    bar->setEnablePrevRec(true);
    bar->setEnableNextRec(true);
    bar->setEnableLastRec(true);
    place(bar, 20, 250, rtl);

    controls::PropertyBag flat;
    flat.WriteProperty(QStringLiteral("AlwaysHighlighted"), false, true);
    const QStringList captions = rtl ? QStringList{"&כן", "&לא", "ביטול"} : QStringList{"&Yes", "&No", "Cancel"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new VeltraButton(s.form.get());
        b->ReadProperties(flat);
        b->setCaption(captions[i]);
        b->resize(twips::toPixels(QSize(1095, 375)));
        place(b, 200 + i * 80, 290, rtl);
        if (i == 0)
            b->setDefault(true);
        if (i == 1)
            s.hovered = b;
    }
    return s;
}

// The form with the floating calendar drawn where it floats.
QImage picture(const Shot& s) {
    QImage image = s.form->grab().toImage();
    if (s.date->monthView() && s.date->calendarShown()) {
        QPainter p(&image);
        const QPoint at = s.form->mapFromGlobal(s.date->monthView()->pos());
        p.drawPixmap(at, s.date->monthView()->grab());
    }
    return image;
}

QString save(const QImage& image, const char* name) {
    const QString folder = QString::fromLocal8Bit(qgetenv("VELTRA_BUILD_DIR")) + QStringLiteral("/artifacts");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + QString::fromLatin1(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

TEST(ControlsScreenshot, TheControlsRightToLeftAndLeftToRight) {
    register_VlpTextBoxProject();
    for (bool rtl : {true, false}) {
        SCOPED_TRACE(rtl ? "rtl" : "ltr");
        Shot s = dress(rtl);
        s.form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(s.form.get()));
        s.form->activateWindow();
        QCursor::setPos(s.date->mapToGlobal(QPoint(4, 4)));
        QTest::mouseClick(s.date->Img, Qt::LeftButton, {}, QPoint(4, 4));
        ASSERT_TRUE(s.date->calendarShown());
        QTest::mouseMove(s.hovered, QPoint(3, 3));
        QApplication::processEvents();
        EXPECT_TRUE(s.hovered->hovering());

        const QImage image = picture(s);
        save(image, rtl ? "controls_rtl.png" : "controls_ltr.png");
        // The calendar is in the picture, under the date field's left edge.
        const QPoint under = s.form->mapFromGlobal(s.date->monthView()->pos()) + QPoint(20, 60);
        EXPECT_NE(image.pixelColor(under), s.form->palette().color(QPalette::Window));
    }
}

} // namespace
} // namespace veltra
