#include "RowPickerWs.h"

#include "vb/vb_values.h"

namespace veltra {

RowPickerWs::RowPickerWs(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("ListWs")); }

RowPickerWs::~RowPickerWs() = default;

void RowPickerWs::SetWsUrl(QString& WsUrl, bool& toCheckSagur, bool& toCheckHarshot) {
    // The outside client is not part of this installation, so no new one
    // can be made.
    url_ = WsUrl;
    check_harshaot_ = toCheckHarshot;
    check_sagur_ = toCheckSagur;
    throw vb::VbError(vb::CannotCreateObject,
                      QStringLiteral("The web-service client RemoteFetch.RemoteFetch is not installed"));
}

void RowPickerWs::noClient() { throw vb::VbError(vb::ObjectNotSet); }

void RowPickerWs::TestWs() { noClient(); }

QString RowPickerWs::GetSecondaryDb() { noClient(); }

void RowPickerWs::FillGloblAdoFromSql(const QString& SqlCmd, QString& DbaseName, QString& UserName, QString& Pwd) {
    Q_UNUSED(SqlCmd);
    Q_UNUSED(DbaseName);
    Q_UNUSED(UserName);
    Q_UNUSED(Pwd);
    noClient();
}

QString RowPickerWs::GetFieldFromGlobalRs(const QString& field, int row, int kind) const {
    Q_UNUSED(field);
    Q_UNUSED(row);
    Q_UNUSED(kind);
    return QString();
}

void RowPickerWs::InitGloblRsToNull() {}

} // namespace veltra
