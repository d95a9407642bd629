// The query part's own windows hold no window record, yet they are loaded
// forms: one that loads before an input window and unloads after it moves
// that window a place down among the loaded forms, and the window's system
// number follows, so the host can still close it by name.

#include "window_registry_support.h"

#include "frm_formula_editor.h"
#include "frm_pre_operation_sh.h"
#include "frm_total_sh.h"
#include "queries_state.h"

#include <QPointer>
#include <functional>

namespace veltra::testing {
namespace {

class QueryFormsSystemNumbers : public WindowRegistryTest {
protected:
    static kelet* screenNamedLoaded(const QString& name) {
        for (QObject* form : loadedForms().named(QStringLiteral("kelet")))
            if (auto* screen = qobject_cast<kelet*>(form); screen && screen->WindowCaptionFrom4gl == name)
                return screen;
        return nullptr;
    }
};

TEST_F(QueryFormsSystemNumbers, AWindowOpenedAfterAQueryFormKeepsItsPlaceWhenTheFormGoes) {
    // The host's options of a query, as its records leave them.
    const auto totalsWithOptions = [] {
        frm_total_sh& totals = frm_total_sh::instance();
        totals.w_total_sum_fore_color = QStringLiteral("255");
        totals.w_total_sum_back_color = QStringLiteral("65280");
        totals.line_space = QStringLiteral("1");
        totals.num_copys = QStringLiteral("1");
        return &totals;
    };
    totalsWithOptions();
    const std::pair<const char*, std::function<QWidget*()>> forms[] = {
        {"designer window",
         [&]() -> QWidget* {
             queriesState().g_sheilta_idx_2 = -1;
             return new frm_formula_editor(main.get());
         }},
        {"output options dialog", [&]() -> QWidget* { return new frm_pre_operation_sh(main.get()); }},
        {"totals window",
         [&]() -> QWidget* {
             delete frm_total_sh::loaded();
             return totalsWithOptions();
         }},
    };
    for (const auto& [what, load] : forms) {
        SCOPED_TRACE(what);
        openWindow("below");
        QPointer<QWidget> form = load();
        ASSERT_FALSE(form.isNull());
        kelet* screen = openWindow("above");
        delete form.data();
        EXPECT_EQ(get_index_arr_window("above"), loadedForms().indexOf(screen));
        EXPECT_EQ(get_index_arr_window("below"), loadedForms().indexOf(screenNamedLoaded("below")));
        const QPointer<kelet> above(screen);
        closeWindow("above");
        EXPECT_TRUE(above.isNull()) << "the host's close found the window";
        closeWindow("below");
        EXPECT_TRUE(screenNamedLoaded("below") == nullptr);
    }
}

} // namespace
} // namespace veltra::testing
