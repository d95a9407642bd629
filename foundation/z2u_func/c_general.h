#pragma once
// The desktop helper object: the one object every part of the client calls
// for settings files, temporary paths, the visual and logical order of
// Hebrew text, input locking, key sending, criteria-to-SQL conversion, named
// constants, date checks and small text utilities. Created by the
// programmatic identifier "Veltra_z2u_func.c_general".
//
// Members are in the order of the component's interface. Arguments the
// original passes by reference and changes are non-const references; the
// const overloads take a value the caller does not keep. Every member traps
// its run-time errors in the library's error box and then returns its empty
// value, except get_sys_shell_interface, the settings-file members and the
// message-text properties, whose errors reach the caller, and the two date
// checks, which turn every error into their date message.

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace veltra::z2u {

class c_general : public QObject {
    Q_OBJECT
public:
    explicit c_general(QObject* parent = nullptr);

    QString get_system_path();
    void unlocked_mouse();
    void unlocked_key_board();
    void unlocked_mouse_and_key_board();
    void locked_mouse();
    void locked_key_board();
    void locked_mouse_and_key_board();
    int32_t open_doc(const QString& DocName);
    void press_keys(uint8_t w_key);
    int32_t convert_constants(const QVariant& w_key);
    bool check_single_sign(const QString& w_place, const QString& w_chr);
    void Delay(float Seconds);
    QString hide_password(const QString& w_pass);
    QString check_password(const QString& w_pass);
    int16_t lexicon(const QString& st1, const QString& st2);
    QString str_replce_chars(QString& Str, const QString& a, const QString& b);
    QString GetMachineUserName();
    QString get_windows_temporary_path(const QString& w_file_name);
    QString edit_sql_data(const QString& w_data, const QVariant& w_type, const QString& w_sade,
                          int16_t w_came_from);
    void press_alt_shift(const QVariant& w_type);
    QString FixTeur(QString& Inst, bool ToDoTrim = true);
    QString FixTeur(const QString& Inst, bool ToDoTrim = true);
    QString FixTeur_for_doch(QString& Inst);
    QString FixTeur_for_doch(const QString& Inst);
    QString FixTeur_shalom(QString& Inst);
    QString FixTeur_shalom(const QString& Inst);
    QString FixTeur_doch(QString& Inst);
    QString FixTeur_doch(const QString& Inst);
    int32_t get_sys_shell_interface();
    QString get_kind_send_to(const QString& w_str);
    bool check_date(const QString& w_str_date);
    bool checkDateWithOutMessage(const QString& w_str_date, QString& errMsg);
    QDate MonthBegin(const QVariant& vbdate);
    QDate MonthEnd(const QVariant& vbdate);
    bool IsLeapYear(int16_t TestYear);
    void WriteToIniFile(const QString& appName, const QString& KeyName, const QString& DataString,
                        const QString& FileName);
    QString ReadFromIniFile(const QString& appName, const QString& KeyName, const QString& FileName,
                            const QVariant& MyDefault = QString());
    QString expand_str(const QString& Str);
    QString compact_str(QString& Str);
    QString compact_str(const QString& Str);
    void Concat(QString& Dest, const QString& Source);

    // Write-only message-text properties, set once after creation.
    void VeltraZ2uFuncErrString(const QString& value);
    void LeapYearErrString(const QString& value);
    void DayErrString(const QString& value);
    void DateErrString(const QString& value);
    void ErrorStrString(const QString& value);
    void RightToLeftValue(bool value);
};

} // namespace veltra::z2u
