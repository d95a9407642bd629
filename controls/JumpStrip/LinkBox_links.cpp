// The links of the panel: the web-service client that the library shares
// per thread, and the labels FillLinks loads from the link definitions.

#include "LinkBox.h"
#include "link_box_statement.h"

#include "object_factory/object_factory.h"
#include "remote_fetch/remote_fetch_client.h"
#include "vb/vb_values.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

namespace veltra {

namespace {

// Every link panel of a thread fetches through one client; the last
// SetWsUrl of any of them makes it.
QPointer<RemoteFetchClient>& sharedClient() {
    // The QPointer turns null when the client is destroyed, for instance along with the
    // application object, so FillLinks meets a null instead of a dangling pointer.
    thread_local QPointer<RemoteFetchClient> client;
    return client;
}

// A null column becomes an empty string, so the tag keeps its commas: x, y and a null default give
// ";x,y,".
QString trimmed(const QVariant& value) { return value.isNull() ? QString() : vb::Trim(value.toString()); }

// ";" and one mapping row's source field, target field and default.
QString mappingGroup(const Recordset& rs) {
    return QStringLiteral(";") + trimmed(rs.Value(QStringLiteral("sade_makor"))) + QStringLiteral(",") +
           trimmed(rs.Value(QStringLiteral("sade_yaad"))) + QStringLiteral(",") +
           trimmed(rs.Value(QStringLiteral("mechdal")));
}

qint16 linkNumber(const QVariant& value) {
    if (value.isNull())
        throw vb::VbError(vb::InvalidUseOfNull);
    return vb::CInt(value.toString());
}

} // namespace

void LinkBox::SetWsUrl(QString& WsUrl) {
    RemoteFetchClient* made = ObjectFactory::createAs<RemoteFetchClient>(QStringLiteral("RemoteFetch.RemoteFetch"));
    if (!made)
        throw vb::VbError(vb::CannotCreateObject);
    // The application owns the client, so it outlives the panel that made it. The previous client
    // is deleted only after the new one exists; a failed creation leaves the old one in use.
    made->setParent(QCoreApplication::instance());
    delete sharedClient().data();
    sharedClient() = made;
    made->SetUrl(WsUrl);
}

// Copies the template's look and its rectangle. Both lists get their entry at the same index, and
// the label stays unseen until FillLinks shows it and sets its top.
void LinkBox::loadLabel(int index) {
    QLabel* templ = lnk_[0];
    auto* label = new QLabel(templ->text(), pic2w_);
    label->setObjectName(templ->objectName());
    label->setLayoutDirection(templ->layoutDirection());
    label->setAlignment(templ->alignment());
    label->setFont(templ->font());
    label->setMouseTracking(true);
    label->installEventFilter(this);
    lnk_.insert(index, label);
    lnk_geo_.insert(index, lnk_geo_[0]);
}

void LinkBox::unloadLinks() {
    while (lnk_.size() > 1) {
        delete lnk_.takeLast();
        lnk_geo_.removeLast();
    }
}

qint16 LinkBox::FillLinks(QString& user, QString& pwd, QString& dbase, QString& Conc, QString& Hevra, QString& Format,
                          QString& Kod_Format) {
    // The old labels go before anything can fail, so a failed fill never leaves links of the
    // previous format.
    unloadLinks();
    qint16 next = 1;
    try {
        RemoteFetchClient* client = sharedClient().data();
        if (!client)
            throw vb::VbError(vb::ObjectNotSet);
        if (!client->SetConnect(dbase, user, pwd))
            throw vb::VbError(vb::ObjectNotSet); // no recordset to read
        QString statement = link_box::linksStatement(Conc, Hevra, Format, Kod_Format);
        RecordsetPtr rs = client->GetAdoFromAnySql(statement);
        if (!rs || rs->RecordCount() == 0) {
            layLabelsOut();
            return 0;
        }
        qint32 previous = -1;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const qint16 seder = linkNumber(rs->Value(QStringLiteral("link_seder")));
            // Only the preceding row's number is compared, so the rows of one link must arrive
            // together. Numbers 1, 1, 1, 2 make two labels, the first with three mapping groups in
            // its tag.
            if (seder != previous) {
                loadLabel(next);
                QLabel* label = lnk_[next];
                const QString teur = trimmed(rs->Value(QStringLiteral("teur")));
                const QString prog = trimmed(rs->Value(QStringLiteral("prog_to_run")));
                label->setText(QStringLiteral(" ") + teur + QStringLiteral(" "));
                label->setToolTip(prog + QStringLiteral(" ") + teur);
                label->setProperty("Tag", prog + QStringLiteral(",") +
                                              trimmed(rs->Value(QStringLiteral("triger_by_sade"))) + mappingGroup(*rs));
                // ReadProperties changes font_ without touching the template, so the font copied
                // by loadLabel may be out of date.
                label->setFont(font_);
                const Twips before = lnk_geo_[next - 1];
                const std::optional<double> show = vb::numericValue(rs->Value(QStringLiteral("show_link")));
                if (show && *show == 1) {
                    lnk_geo_[next].top = before.bottom() + 20;
                    label->show();
                } else {
                    // A hidden link shares its predecessor's top, and so its bottom. With height
                    // 255, link 1 at 20 and link 2 hidden at 20, link 3 starts at 20 + 255 + 20 =
                    // 295.
                    lnk_geo_[next].top = before.top;
                    label->hide();
                }
                setBorder(label, false);
                ++next;
                previous = seder;
            } else {
                QLabel* label = lnk_[next - 1];
                label->setProperty("Tag", label->property("Tag").toString() + mappingGroup(*rs));
            }
        }
        layLabelsOut();
        // Hidden links are counted too, as they keep their index.
        return qint16(next - 1);
    } catch (const std::exception&) {
        // The labels loaded before the failure stay.
        layLabelsOut();
        // After a failure halfway, Count() can therefore be above 0 although the result is 0.
        return 0;
    }
}

QString LinkBox::GetSelected(qint16& index) const {
    // Index 0 passes: it is the template, which carries no tag and gives an empty string.
    if (index < 0 || index >= lnk_.size())
        throw vb::VbError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    return lnk_[index]->property("Tag").toString();
}

} // namespace veltra
