#include "tipul_open_frm.h"

#include "frm_about.h"
#include "mdl_frm_about.h"

#include "object_factory/object_factory.h"

#include <QLabel>

namespace veltra {

#ifdef VELTRA_INFO_CARD
void register_InfoCard() {
    ObjectFactory::registerClass(QStringLiteral("InfoCard.tipul_open_frm"), [] { return new info_sheet::tipul_open_frm; });
}
#else
void register_InfoSheet() {
    ObjectFactory::registerClass(QStringLiteral("InfoSheet.tipul_open_frm"),
                                 [] { return new info_sheet::tipul_open_frm; });
}
#endif

namespace info_sheet {
namespace {

// The caption of a label of the loaded box; empty while none is loaded.
QString captionOf(QLabel* frm_about::*label) {
    const frm_about* form = mdl_frm_about::form().loaded();
    return form ? (form->*label)->text() : QString();
}

// Sets it, loading the box.
void setCaption(QLabel* frm_about::*label, const QString& member, const QString& text) {
    mdl_frm_about::library().trappedMember(member, [&] { (mdl_frm_about::form().get().*label)->setText(text); });
}

} // namespace

// A failure while showing reaches the caller, whose own handling reports it.
void tipul_open_frm::show_frm_about() { mdl_frm_about::form().showModal(); }

QString tipul_open_frm::num_version() const { return captionOf(&frm_about::lblVersion); }

void tipul_open_frm::setNum_version(const QString& text) {
    setCaption(&frm_about::lblVersion, QStringLiteral("num_version"), text);
}

QString tipul_open_frm::app_name() const { return captionOf(&frm_about::lblTitle); }

void tipul_open_frm::setApp_name(const QString& text) {
    setCaption(&frm_about::lblTitle, QStringLiteral("app_name"), text);
}

} // namespace info_sheet
} // namespace veltra
