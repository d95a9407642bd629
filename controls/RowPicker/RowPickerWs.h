#pragma once
// The web-service list control RowPickerWs ("WsRowPicker.RowPickerWs"): a
// list box that fills itself from the host database through the
// web-service data client ("RemoteFetch.RemoteFetch"), keeps a hidden key
// per row, and holds a global recordset for its host. The input screen
// hosts one for its lookup lists and fast find, the main window one for the
// web-service probe at login.
//
// Members by concern: RowPickerWs_data.cpp (the client, the connection, the
// statements, the global recordset and the background fill),
// RowPickerWs_list.cpp (the fillers and the selection),
// RowPickerWs_properties.cpp (properties and their persistence), this
// class's .cpp (the list box, its events and layout).
//
// Failures are run-time errors (vb::VbError) that reach the caller; the
// control shows no message of its own except TestWs's.

#include "recordset/recordset.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

class QListWidget;

namespace veltra {

class RemoteFetchClient;

class RowPickerWs : public QWidget {
    Q_OBJECT
public:
    explicit RowPickerWs(QWidget* parent = nullptr);
    ~RowPickerWs() override;

    // --- data side ---------------------------------------------------
    // Connects; no appends "ERROR CONNECTED TO DATABASE" to the list and
    // keeps the row limit.
    bool SetConnect(QString& DbaseName, QString& UserName, QString& Pwd);
    QString GetSecondaryDb();
    // The lookup statement of one field of a format, built by the client.
    QString BuildSqlFromFormat(const QString& LConc, const QString& LHevra, const QString& LShana,
                               const QString& LFormat, const QString& LTavla_sade);
    // A new client for the address, with its checks of closed objects and of
    // permissions (the control's CheckSagur and CheckHarshaot follow them).
    void SetWsUrl(QString& WsUrl, bool& toCheckSagur, bool& toCheckHarshot);
    void SetWsUrl(QString& WsUrl); // closed objects checked, permissions not
    // The code-table statement; empty (and an error-document record) when
    // Tavla or Key is not a plain table or column name.
    QString BuildSqlCmd(const QString& Conc, const QString& Hevra, const QString& Tavla, const QString& Key);
    void FillGlobalAdoWteurEteurFromParms(const QString& Conc, const QString& Hevra, const QString& Tavla,
                                          const QString& Key, QString& DbaseName, QString& UserName, QString& Pwd);
    void FillGlobalAdoWteurEteurFromParms(const QString& Conc, const QString& Hevra, const QString& Tavla,
                                          const QString& Key);
    // Stores the statement for the next tick of BkrundRun (one slot: a later
    // call before the tick replaces it).
    void FillGlobalAdoAtBkroundWteurEteurFromParms(const QString& Conc, const QString& Hevra, const QString& Tavla,
                                                   const QString& Key, QString& DbaseName, QString& UserName,
                                                   QString& Pwd);
    void FillGlobalAdoAtBkroundWteurEteurFromParms(const QString& Conc, const QString& Hevra, const QString& Tavla,
                                                   const QString& Key);
    void FillGloblAdoFromSql(const QString& SqlCmd, QString& DbaseName, QString& UserName, QString& Pwd);
    void FillGloblAdoFromSql(const QString& SqlCmd);
    // The lookup definitions of a format's fields / of a query's parameters;
    // never fails: an unopened recordset on any failure.
    RecordsetPtr GetFieldsIturitSql(const QString& stConc, const QString& stHevra, const QString& stFormat,
                                    bool& WithIturitSql);
    RecordsetPtr GetFieldsIturitSql(const QString& stConc, const QString& stHevra, const QString& stFormat);
    RecordsetPtr GetShFieldsIturitSql(const QString& stConc, const QString& stHevra, const QString& stUser,
                                      const QString& stKnisa, const QString& stMisSheilta, bool& WithIturitSql);
    RecordsetPtr GetShFieldsIturitSql(const QString& stConc, const QString& stHevra, const QString& stUser,
                                      const QString& stKnisa, const QString& stMisSheilta);
    // Field ColName (when not empty) or ColNum (from 0) of row RecNum (from
    // 1) of the global recordset, as text. On a recordset without rows, or a
    // null field, error 94 (invalid use of null).
    QString GetFieldFromGlobalRs(qint32& RecNum, qint16& ColNum, QString& ColName);
    QString GetFieldFromGlobalRs(qint32& RecNum, qint16& ColNum);
    // The login probe's form: the named field of the first row (the row and
    // kind it passes choose nothing else).
    QString GetFieldFromGlobalRs(const QString& field, int row, int kind) const;
    void InitGloblRsToNull();
    // The client's where-clause for the function; empty on any failure.
    QString GetWhereString(QString& stFunctionToRun);
    // Shows the client's description of its connection.
    void TestWs();

    // --- the list ----------------------------------------------------
    void FillListWteurFromGlobalAdo(const QString& Filter);
    void FillListWEteurFromGlobalAdo(const QString& Filter);
    void FillListFromSql(const QString& SqlCmd, qint16 SelIdx2List, qint16 SelIdx2Bkround, qint16& ConcatFeildIdx,
                         QString& SpaceString, QString& DbaseName, QString& UserName, QString& Pwd,
                         QString& SeconedSql);
    void FillListFromSql(const QString& SqlCmd, qint16 SelIdx2List, qint16 SelIdx2Bkround);
    QString GetSelected() const;
    QString GetSelectedKey() const;
    void SetCols(qint16 Cols);
    // The rows of the list, message rows included (32-bit, as the fills).
    qint32 Count() const;
    void Refresh() {}

    // --- properties ----------------------------------------------------
    qint32 BackColor() const { return back_color_; }
    void setBackColor(qint32 color);
    qint32 ForeColor() const { return fore_color_; }
    void setForeColor(qint32 color);
    bool Enabled() const { return enabled_; }
    void setEnabledProperty(bool enabled);
    // The stored font; reading it also gives its face name to the list.
    QFont Font();
    void setStoredFont(const QFont& font);
    qint16 BackStyle() const { return back_style_; }
    void setBackStyle(qint16 style);
    qint16 BorderStyle() const { return border_style_; }
    void setBorderStyle(qint16 style);
    QString ObjName() const { return obj_name_; }
    void setObjName(const QString& name);
    bool RightToLeft() const { return right_to_left_; }
    void setRightToLeft(bool rtl);
    bool CheckSagur() const { return sagur_code_ == 0; }
    void setCheckSagur(bool check);
    bool CheckHarshaot() const { return harshaot_code_ == 0; }
    void setCheckHarshaot(bool check);

    // The persisted properties, by key ("BackColor", "ForeColor", "Enabled",
    // "Font", "BackStyle", "BorderStyle", "ObjName", "RightToLeft",
    // "CheckSagur", "CheckHarshaot"): a missing key reads as its default
    // (the font's is the host's ambient font); only values other than the
    // default are written. Reading applies nothing to the list.
    void ReadProperties(const QVariantMap& bag);
    void WriteProperties(QVariantMap& bag) const;

    // The list box itself (ListData).
    QListWidget* listData() const { return list_; }
    // The most rows the service returns for one statement (0 before the
    // first connection).
    qint16 rowLimit() const { return row_limit_; }

signals:
    void Click();
    void DblClick();
    void KeyPress(qint16& KeyAscii);
    void KeyUp(qint16& KeyCode, qint16& Shift);
    void MouseDown(qint16& Button, qint16& Shift, float& x, float& Y);
    void MouseMove(qint16& Button, qint16& Shift, float& x, float& Y);
    void MouseUp(qint16& Button, qint16& Shift, float& x, float& Y);
    void KeyDown(qint16& KeyCode, qint16& Shift);
    void Scroll();
    // A property was set (for the host form's saving of properties).
    void PropertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RemoteFetchClient& client() const;
    // The recordset the client returns for the statement.
    RecordsetPtr fetch(const QString& sql);
    // The code-table statement, checked; empty when refused.
    QString codeTableStatement(const QString& Conc, const QString& Hevra, const QString& Tavla, const QString& Key);
    void BkrundRun_Timer();
    void FillListFromGlobalAdo(int field, const QString& Filter);
    // Clears the list and the key table (a single empty entry).
    void resetList();
    void addLine(qint32 position, const QString& text);
    bool mouseEvent(QEvent* event);
    void propertyChanged(const char* name);

    QListWidget* list_;
    RemoteFetchClient* client_ = nullptr;
    RecordsetPtr global_rs_;
    QString bkground_sql_;
    QTimer BkrundRun;
    qint16 row_limit_ = 0;
    qint16 sagur_code_ = 100;
    qint16 harshaot_code_ = 100;
    QStringList keys_;
    qint16 columns_ = 0;

    qint32 back_color_ = 0;
    qint32 fore_color_ = 0;
    bool enabled_ = false;
    QFont font_;
    qint16 back_style_ = 0;
    qint16 border_style_ = 0;
    QString obj_name_;
    bool right_to_left_ = true;
};

} // namespace veltra
