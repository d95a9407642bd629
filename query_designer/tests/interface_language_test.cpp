// The designer in the interface's language: its captions and tool tips come
// from the program's caption catalogue, and it reads in the interface's
// direction, its right-to-left layout mirrored in the English interface.

#include "designer_test_support.h"

#include "grid/flex_grid.h"
#include "richtext/rich_text_box.h"
#include "testing/interface_language.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace veltra::qry::testing {
namespace {

class DesignerLanguageTest : public DesignerTest {
protected:
    // A designer made and started in the interface's language, at the
    // design size.
    std::unique_ptr<FormulaEditor> startShown() {
        editor.reset(ObjectFactory::createAs<FormulaEditor>(QStringLiteral("QryComposer.FormulaEditor")));
        start();
        editor->resize(800, 600);
        editor->show();
        QApplication::processEvents();
        return std::move(editor);
    }
};

TEST_F(DesignerLanguageTest, CaptionsAndDirectionFollowTheInterface) {
    const struct {
        const char* language;
        Qt::LayoutDirection direction;
        // the tabs, a header label, the trees' labels, a tool tip, two
        // grids' row captions, the query type
        QStringList captions;
    } cases[] = {
        {"english",
         Qt::LeftToRight,
         {"Query results", "Criteria", "Sort", "Parameters screen", "Query no.", "General", "Values to compare",
          "Operators / functions", "Build the SQL statement", "Caption", "Criteria", "Regular"}},
        {"hebrew",
         Qt::RightToLeft,
         {"תוצאות השאילתה", "חיתוך", "מיון", "מסך פרמטרים", "מס' שאילתה", "כללי", "ערכים להשוואה",
          "אופרטורים / פונקציות", "SQL צור משפט", "כותרת", "קריטריונים", "רגילה"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const veltra::testing::InterfaceLanguage interface(QString::fromLatin1(c.language));
        const std::unique_ptr<FormulaEditor> shown = startShown();
        EXPECT_EQ(shown->layoutDirection(), c.direction);
        EXPECT_EQ(shown->flex_criteria->layoutDirection(), c.direction) << "the grids read that way too";
        QStringList captions;
        for (int i = 0; i < shown->SSTab1->count(); ++i)
            captions << shown->SSTab1->tabText(i).trimmed();
        captions << shown->lbl_NoSheilta->text() << shown->lbl_duv->text() << shown->lbl_screen->text()
                 << shown->lbl_operators->text() << shown->toolButton(QStringLiteral("t_make_sql"))->toolTip()
                 << shown->flex_sadot->TextDisplay(1, 0) << shown->flex_criteria->TextDisplay(4, 0)
                 << shown->combo_type_sh->currentText();
        EXPECT_EQ(shown->type_sheilta(), QString::fromUtf8("רגילה")) << "the host gets the type's own word";
        // So with the output options' lists.
        EXPECT_EQ(shown->combo_view_or_print->currentText(),
                  c.direction == Qt::RightToLeft ? QString::fromUtf8("מסך") : QStringLiteral("Screen"));
        EXPECT_EQ(shown->OPE_view_or_print(), QString::fromUtf8("מסך"));
        QString below = QString::fromUtf8("למטה");
        shown->setOPE_sw_middle_sum(below);
        EXPECT_EQ(shown->combo_middle_sum->currentText(),
                  c.direction == Qt::RightToLeft ? QString::fromUtf8("למטה") : QStringLiteral("Below"));
        EXPECT_EQ(shown->OPE_sw_middle_sum(), below);
        // The pop-up menus too.
        const QMenu* criteriaMenu = shown->findChild<QMenu*>(QStringLiteral("f_criteria"));
        ASSERT_TRUE(criteriaMenu);
        EXPECT_EQ(criteriaMenu->actions().value(0)->text(), c.direction == Qt::RightToLeft
                                                                ? QString::fromUtf8("עריכת קריטריונים")
                                                                : QStringLiteral("Edit the criteria"));
        // The criteria's type list offers the type words as the grid draws
        // them, and the cell keeps the word the builder reads.
        shown->SSTab1->setCurrentIndex(1);
        grid::FlexGrid& criteria = *shown->flex_criteria;
        criteria.Select(3, 1);
        shown->flex_criteria_EnterCell();
        criteria.EditCell();
        const auto* list = qobject_cast<QComboBox*>(criteria.editorWidget());
        ASSERT_TRUE(list);
        QStringList types;
        for (int i = 0; i < list->count(); ++i)
            types << list->itemText(i);
        EXPECT_EQ(types, c.direction == Qt::RightToLeft
                             ? (QStringList{"עברית", "אנגלית", "תאריך", "מספר"})
                             : (QStringList{"Hebrew", "English", "Date", "Number"}));
        criteria.setComboIndex(3);
        criteria.FinishEditing();
        EXPECT_EQ(criteria.TextMatrix(3, 1), QString::fromUtf8("רפסמ"));
        shown->SSTab1->setCurrentIndex(0);
        // The copy window's caption.
        shown->tipul_fram_hataka(true);
        EXPECT_EQ(shown->lbl_caption->text(),
                  c.direction == Qt::RightToLeft ? QString::fromUtf8("העתקת שאילתה") : QStringLiteral("Copy a query"));
        shown->tipul_fram_hataka(false);
        // A numbered message, in the language and its direction.
        boxes.clear();
        shown->display_msg(11, msgbox::Critical, msgbox::OkOnly);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text.trimmed(), c.direction == Qt::RightToLeft ? QString::fromUtf8("לא נבחר אופרטור")
                                                                          : QStringLiteral("No operator was chosen"));
        EXPECT_EQ(boxes[0].title, c.direction == Qt::RightToLeft ? QString::fromUtf8("אשף השאילתות")
                                                                 : QStringLiteral("Query wizard"));
        EXPECT_EQ((boxes[0].style & msgbox::RightToLeft) != 0, c.direction == Qt::RightToLeft);
        // And one that names what it is about.
        boxes.clear();
        shown->unknown_criteria_type(QStringLiteral("9"));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, c.direction == Qt::RightToLeft
                                     ? QString::fromUtf8("סוג השדה \"9\" אינו מוכר, ולא ניתן לבנות עליו תנאי")
                                     : QStringLiteral("The field type \"9\" is unknown, and no condition can be built on it"));
        EXPECT_EQ((boxes[0].style & msgbox::RightToLeft) != 0, c.direction == Qt::RightToLeft);
        // The dictionary's names start at the tree's reading side.
        EXPECT_EQ(shown->flex_db->ColAlignment(0),
                  c.direction == Qt::RightToLeft ? grid::AlignRightCenter : grid::AlignGeneral);
        EXPECT_EQ(captions, c.captions);
        if (c.direction == Qt::LeftToRight)
            EXPECT_EQ(veltra::testing::hebrewCaptions(*shown), QStringList());
    }
}

// Every element of the English designer stands at the mirror of its place
// in the Hebrew one, within the same parent.
TEST_F(DesignerLanguageTest, TheEnglishLayoutIsTheMirrorOfTheHebrewOne) {
    const auto startIn = [this](const char* language) {
        const veltra::testing::InterfaceLanguage interface(QString::fromLatin1(language));
        return startShown();
    };
    const std::unique_ptr<FormulaEditor> hebrew = startIn("hebrew");
    const std::unique_ptr<FormulaEditor> english = startIn("english");
    int compared = 0;
    for (const DesignerElement& e : hebrew->elements().all()) {
        const DesignerElement* mirror = english->elements().find(e.name);
        ASSERT_TRUE(mirror && mirror->widget && e.widget) << e.name.toStdString();
        const QWidget* parent = e.widget->parentWidget();
        ASSERT_EQ(parent->width(), mirror->widget->parentWidget()->width()) << e.name.toStdString();
        const QRect rtl = e.widget->geometry(), ltr = mirror->widget->geometry();
        EXPECT_EQ(ltr.left(), parent->width() - rtl.left() - rtl.width()) << e.name.toStdString();
        EXPECT_EQ(ltr.top(), rtl.top()) << e.name.toStdString();
        EXPECT_EQ(ltr.size(), rtl.size()) << e.name.toStdString();
        ++compared;
    }
    EXPECT_GT(compared, 50);
    // So the trees stand left of the statement box, the query's number left
    // of its name, the first tab and the tool bar's first button leftmost.
    EXPECT_LT(english->flex_db->geometry().right(), english->txt_formula->geometry().left());
    EXPECT_LT(english->combo_NoSheilta->geometry().right(), english->combo_NameSheilta->geometry().left());
    const QTabBar* bar = english->SSTab1->tabBar();
    EXPECT_LT(bar->tabRect(0).left(), bar->tabRect(1).left());
    const QList<QAction*> tools = english->Toolbar1->actions();
    EXPECT_LT(english->Toolbar1->widgetForAction(tools[0])->x(), english->Toolbar1->widgetForAction(tools[2])->x());
}

} // namespace
} // namespace veltra::qry::testing
