#include "frmServiceRequests.h"

#include "GetGlobalsModule.h"
#include "LanguageModule.h"
#include "MsgBoxModule.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "loaded_forms.h"
#include "session_state.h"
#include "station_settings.h"

#include "message_box/message_box.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltra {
namespace {

const QString kRequestSection = QStringLiteral("ServiceRequest");
constexpr int kEnglishKeyboard = 1;
constexpr int kHebrewKeyboard = 0;

QLineEdit* requestBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLabel* requestLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

frmServiceRequests::frmServiceRequests(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmServiceRequests"));
    setWindowTitle(QStringLiteral("פתיחת קריאת שרות"));
    const QString quote = QStringLiteral("\"");
    lblUserName = requestLabel(this, "lblUserName", QStringLiteral("שם הפונה:"));
    txtUserName = requestBox(this, "txtUserName");
    lblPhone = requestLabel(this, "lblPhone", QStringLiteral("טלפון לחזרה:"));
    txtPhone = requestBox(this, "txtPhone");
    lblEmail = requestLabel(this, "lblEmail", QStringLiteral("כתובת דוא") + quote + QStringLiteral("ל לחזרה:"));
    txtEmail = requestBox(this, "txtEmail");
    lblSug = requestLabel(this, "lblSug", QStringLiteral("בעיה:"));
    cmbSug = new QComboBox(this);
    cmbSug->setObjectName(QStringLiteral("cmbSug"));
    cmbSug->addItem(QStringLiteral("כללית"), 0);
    cmbSug->addItem(QStringLiteral("בדוח"), 1);
    cmbSug->addItem(QStringLiteral("בקלט"), 2);
    cmbSug->setCurrentIndex(0);
    lblKnisa = requestLabel(this, "lblKnisa", QStringLiteral("כניסה בתפריט:"));
    txtKnisa = requestBox(this, "txtKnisa");
    lblNumSet = requestLabel(this, "lblNumSet", QStringLiteral("סט דוח המדגים הבעיה:"));
    txtNumSet = requestBox(this, "txtNumSet");
    lblTofes = requestLabel(this, "lblTofes", QStringLiteral("טופס:"));
    txtTofes = requestBox(this, "txtTofes");
    lblMoked = requestLabel(this, "lblMoked", QStringLiteral("מוקד:"));
    txtMoked = requestBox(this, "txtMoked");
    lblTeuda = requestLabel(this, "lblTeuda", QStringLiteral("תעודה:"));
    txtTeuda = requestBox(this, "txtTeuda");
    lblEntity = requestLabel(this, "lblEntity", QStringLiteral("היישות (חשבון/פריט וכו'):"));
    txtSugEntity = requestBox(this, "txtSugEntity");
    txtEntity = requestBox(this, "txtEntity");
    lblDetails = requestLabel(this, "lblDetails", QString());
    lblDetails->setWordWrap(true);
    txtDetails = new QPlainTextEdit(this);
    txtDetails->setObjectName(QStringLiteral("txtDetails"));
    txtDetails->setTabChangesFocus(true);
    cmdOpenServiceRequest = new QPushButton(QStringLiteral("פתיחת קריאת שרות"), this);
    cmdOpenServiceRequest->setObjectName(QStringLiteral("cmdOpenServiceRequest"));
    cmdCancel = new QPushButton(QStringLiteral("ביטול / יציאה"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOpenServiceRequest->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout;
    int row = 0;
    const auto addRow = [&](QLabel* label, QWidget* field) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    };
    addRow(lblUserName, txtUserName);
    addRow(lblPhone, txtPhone);
    addRow(lblEmail, txtEmail);
    addRow(lblSug, cmbSug);
    addRow(lblKnisa, txtKnisa);
    addRow(lblNumSet, txtNumSet);
    addRow(lblTofes, txtTofes);
    addRow(lblMoked, txtMoked);
    addRow(lblTeuda, txtTeuda);
    auto* entity = new QHBoxLayout;
    entity->addWidget(txtSugEntity, 1);
    entity->addWidget(txtEntity, 2);
    grid->addWidget(lblEntity, row, 0);
    grid->addLayout(entity, row, 1);
    ++row;
    grid->addWidget(lblDetails, row++, 0, 1, 2);
    grid->addWidget(txtDetails, row++, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOpenServiceRequest);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setLayoutDirection(foundationState().sw_rtl ? Qt::RightToLeft : Qt::LeftToRight);

    connect(cmbSug, &QComboBox::currentIndexChanged, this, [this](int index) {
        guarded(QStringLiteral("cmbSug_Click"), [&] {
            if (index >= 0)
                ShowRequestTypeFields(QString::number(cmbSug->itemData(index).toInt()));
        });
    });
    connect(cmdOpenServiceRequest, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("cmdOpenServiceRequest_Click"), [this] { cmdOpenServiceRequest_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmServiceRequests::cmdCancel_Click);
    txtUserName->installEventFilter(this);
    txtPhone->installEventFilter(this);
    loadedForms().load(this);
    guarded(QStringLiteral("Form_Load---frmServiceRequests"), [this] { Form_Load(); });
}

frmServiceRequests::~frmServiceRequests() { loadedForms().unload(this); }

frmServiceRequests* frmServiceRequests::loaded() {
    return qobject_cast<frmServiceRequests*>(loadedForms().byName(QStringLiteral("frmServiceRequests")));
}

void frmServiceRequests::Form_Load() {
    for (QLineEdit* box : {txtUserName, txtPhone, txtEmail, txtKnisa, txtNumSet, txtTofes, txtMoked, txtTeuda,
                           txtSugEntity, txtEntity})
        box->clear();
    txtDetails->clear();
    details_ini_path = station_settings_path(vb::Trim(sessionState().login_user));
    const QString quote = QStringLiteral("\"");
    lblDetails->setText(QStringLiteral("ע") + quote +
                        QStringLiteral("מ לעזור לנו לטפל בבעיה בזמן קצר ביותר, מומלץ להוסיף כמה שיותר פרטים,") +
                        QStringLiteral("\r\n") + QStringLiteral("נא הוספ/י מידע רלוונטי לבעיה:"));
    txtNumSet->setToolTip(QStringLiteral("ע") + quote +
                          QStringLiteral("מ לשפר את יעילות הטיפול בבעיה, יש לבנות סט אשר הפעלתו מציגה את הבעיה "
                                         "ולרשום את הסט בשדה זה."));
    ShowRequestTypeFields(QStringLiteral("0"));
    LoadServiceRequestDetails();
}

void frmServiceRequests::ShowControlsAtStart(QString& kind, QString& entry_code) {
    const int index = cmbSug->findData(kind == QLatin1String("0")   ? 0
                                       : kind == QLatin1String("1") ? 1
                                       : kind == QLatin1String("2") ? 2
                                                                    : -1);
    if (index < 0)
        return;
    cmbSug->setCurrentIndex(index);
    // Selecting the kind shown already is a click on it all the same.
    ShowRequestTypeFields(kind);
    if (index > 0)
        txtKnisa->setText(entry_code);
}

void frmServiceRequests::ShowRequestTypeFields(const QString& kind) {
    if (kind != QLatin1String("0") && kind != QLatin1String("1") && kind != QLatin1String("2"))
        return;
    const bool report = kind == QLatin1String("1");
    const bool screen = kind == QLatin1String("2");
    for (QWidget* w : std::initializer_list<QWidget*>{lblNumSet, txtNumSet})
        w->setVisible(report);
    for (QWidget* w : std::initializer_list<QWidget*>{lblTofes, txtTofes, lblMoked, txtMoked, lblTeuda, txtTeuda,
                                                       lblEntity, txtEntity, txtSugEntity})
        w->setVisible(screen);
}

int frmServiceRequests::kindNumber() const { return cmbSug->currentIndex() < 0 ? 0 : cmbSug->currentData().toInt(); }

void frmServiceRequests::LoadServiceRequestDetails() {
    if (details_ini_path.isEmpty() || !QFileInfo(details_ini_path).isFile())
        return;
    z2u::c_general& g = general();
    txtUserName->setText(g.ReadFromIniFile(kRequestSection, QStringLiteral("UserName"), details_ini_path));
    txtPhone->setText(g.ReadFromIniFile(kRequestSection, QStringLiteral("Phone"), details_ini_path));
    const QString own = stationSettings().g_my_mail;
    txtEmail->setText(!vb::Trim(own).isEmpty()
                          ? own
                          : g.ReadFromIniFile(kRequestSection, QStringLiteral("Email"), details_ini_path));
}

void frmServiceRequests::SaveServiceRequestDetails() {
    if (details_ini_path.isEmpty() || !QFileInfo(details_ini_path).isFile())
        return;
    z2u::c_general& g = general();
    g.WriteToIniFile(kRequestSection, QStringLiteral("UserName"), txtUserName->text(), details_ini_path);
    g.WriteToIniFile(kRequestSection, QStringLiteral("Phone"), txtPhone->text(), details_ini_path);
    // The station's own address is the station's; the box only shows it.
    if (vb::Trim(stationSettings().g_my_mail).isEmpty())
        g.WriteToIniFile(kRequestSection, QStringLiteral("Email"), txtEmail->text(), details_ini_path);
}

void frmServiceRequests::ShowServiceRequestMessage(const QString& text) {
    MsgBox(text, msgbox::Information | msgbox::RightToLeft, QStringLiteral("פתיחת קריאת שרות"));
}

void frmServiceRequests::cmdOpenServiceRequest_Click() {
    const struct {
        QLineEdit* box;
        const char* message;
    } required[] = {
        {txtUserName, "חובה להקיש שם פונה"},
        {txtPhone, "חובה להקיש טלפון לחזרה"},
        {txtEmail, "חובה להקיש כתובת דואר לחזרה"},
    };
    for (const auto& r : required)
        if (vb::Trim(r.box->text()).isEmpty()) {
            ShowServiceRequestMessage(QString::fromUtf8(r.message));
            r.box->setFocus();
            return;
        }
    SaveServiceRequestDetails();
    if (kindNumber() == 1 && vb::Trim(txtNumSet->text()).isEmpty()) {
        ShowServiceRequestMessage(QStringLiteral("חובה להקיש מספר סט"));
        txtNumSet->setFocus();
        return;
    }
    if (!SendServiceRequest()) {
        ShowServiceRequestMessage(QStringLiteral("קריאת השירות לא נשלחה ,נא לפנות טלפונית לטוברל"));
        return;
    }
    ShowServiceRequestMessage(QStringLiteral("קריאת השירות נשלחה לטוברל"));
    cmdCancel_Click();
}

void frmServiceRequests::cmdCancel_Click() { reject(); }

bool frmServiceRequests::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // The name is typed in English, the phone in Hebrew.
        if (watched == txtUserName)
            guarded(QStringLiteral("txtUserName_GotFocus"), [] { SetKeyboardLanguage(kEnglishKeyboard); });
        else if (watched == txtPhone)
            guarded(QStringLiteral("txtPhone_GotFocus"), [] { SetKeyboardLanguage(kHebrewKeyboard); });
    }
    return QDialog::eventFilter(watched, event);
}

void frmServiceRequests::done(int result) {
    QDialog::done(result);
    deleteLater();
}

} // namespace veltra
