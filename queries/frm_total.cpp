#include "frm_total.h"

#include "VORIREV.h"
#include "event_guard.h"
#include "grid/flex_grid.h"
#include "kelet.h"
#include "loaded_forms.h"

#include <QVBoxLayout>

namespace veltra {
namespace {

frm_total* analysisInstance = nullptr;

} // namespace

frm_total::frm_total(QWidget* parent) : QDialog(parent), flex_group(new grid::FlexGrid(this)) {
    setObjectName(QStringLiteral("frm_total"));
    flex_group->setObjectName(QStringLiteral("flex_group"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(flex_group);
    resize(800, 500);
    loadedForms().load(this);
    analysisInstance = this;
    Form_Load();
}

frm_total::~frm_total() {
    if (analysisInstance == this)
        analysisInstance = nullptr;
    loadedForms().unload(this);
}

frm_total* frm_total::loaded() {
    return analysisInstance && loadedForms().indexOf(analysisInstance) >= 0 ? analysisInstance : nullptr;
}

frm_total& frm_total::get() {
    if (!loaded())
        new frm_total;
    return *analysisInstance;
}

void frm_total::Form_Load() {
    guarded(QStringLiteral("Form_Load---frm_total"), [this] {
        VORIREV* main = VORIREV::loaded();
        QWidget* screen = main ? main->ActiveForm() : nullptr;
        if (!screen || !QMetaObject::invokeMethod(screen, "flex_analyze"))
            throw vb::VbError(screen ? vb::ObjectDoesNotSupport : vb::ObjectNotSet);
        if (const kelet* input = qobject_cast<const kelet*>(screen))
            sum_cols = input->t_idx_sum_cols;
    });
}

} // namespace veltra
