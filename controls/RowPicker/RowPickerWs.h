#pragma once
// The web-service list control: it fetches lookup rows through the outside
// web-service client (RemoteFetch) and keeps the last result set for its
// host. The members here are those the client's fast-find probe calls.
// Without the outside client installed, every member that talks to it
// fails with the language's error 429 (the component cannot be created) or
// 91 (no client), and the result set stays empty.

#include <QString>
#include <QWidget>

namespace veltra {

class RowPickerWs : public QWidget {
    Q_OBJECT
public:
    explicit RowPickerWs(QWidget* parent = nullptr);
    ~RowPickerWs() override;

    // Creates a new web-service client for the address and sets its checks
    // of closed objects and of permissions.
    void SetWsUrl(QString& WsUrl, bool& toCheckSagur, bool& toCheckHarshot);
    // Shows the client's description of its connection.
    void TestWs();
    // The client's secondary database.
    QString GetSecondaryDb();
    // Connects (when a user is given) and makes the statement's rows the
    // result set.
    void FillGloblAdoFromSql(const QString& SqlCmd, QString& DbaseName, QString& UserName, QString& Pwd);
    // A field of the result set's current row; empty without one.
    QString GetFieldFromGlobalRs(const QString& field, int row, int kind) const;
    // Drops the result set.
    void InitGloblRsToNull();

    bool CheckSagur() const { return check_sagur_; }
    bool CheckHarshaot() const { return check_harshaot_; }

private:
    // No client has been made: error 91.
    [[noreturn]] static void noClient();

    QString url_;
    bool check_sagur_ = true;
    bool check_harshaot_ = false;
};

} // namespace veltra
