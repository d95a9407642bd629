#pragma once
// The link panel control LinkBox ("JumpStrip.LinkBox"): the links of the
// screen's format, read from the host tables ect58 and ect59 through the
// web-service data client, one clickable label per link in a scrollable
// column beside a header. A click on a link raises LnkClick with the
// label's index; the host then reads its tag (the program to start and the
// field mappings) with GetSelected.
//
// Geometry is kept in twips (the host's units) and given to the widgets at
// the edge. Members by concern: LinkBox.cpp (building, layout, hover and
// clicks), LinkBox_links.cpp (the client and FillLinks),
// LinkBox_properties.cpp (properties and their persistence).

#include <QFont>
#include <QFrame>
#include <QList>
#include <QString>
#include <QVariantMap>

class QLabel;
class QScrollBar;

namespace veltra {

class RemoteFetchClient;

class LinkBox : public QFrame {
    Q_OBJECT
public:
    enum BackSC : qint16 { Transparent = 0, Opaque = 1 };
    enum BorderSC : qint16 { ccNone = 0, ccFixedSingle = 1 };

    // A rectangle in twips.
    struct Twips {
        int left = 0, top = 0, width = 0, height = 0;
        int bottom() const { return top + height; }
    };

    explicit LinkBox(QWidget* parent = nullptr);
    ~LinkBox() override;

    // Makes the client that every link panel of this thread shares.
    void SetWsUrl(QString& WsUrl);
    // Loads one label per link of the format (the old ones go first); the
    // number of links, 0 on any failure.
    qint16 FillLinks(QString& user, QString& pwd, QString& dbase, QString& Conc, QString& Hevra, QString& Format,
                     QString& Kod_Format);
    // With no, puts the link column back at the left edge; with yes, nothing.
    void HideShowBox(bool Hide);
    // The header's width in twips.
    qint16 GetLblWidth() const;
    // The tag of link label index (340 for a label that is not loaded).
    QString GetSelected(qint16& index) const;
    bool IsVscVisible() const { return vsc_shown_; }
    qint16 Count() const { return qint16(lnk_.size() - 1); }
    void Refresh() {}

    qint32 BackColor() const;
    void setBackColor(qint32 color);
    bool RightToLeft() const { return right_to_left_; }
    void setRightToLeft(bool rtl);
    qint16 Alignment() const { return alignment_; }
    void setAlignment(qint16 alignment);
    qint32 ForeColor() const { return fore_color_; }
    void setForeColor(qint32 color);
    bool Enabled() const { return enabled_; }
    void setEnabledProperty(bool enabled);
    QFont Font() const { return font_; }
    // Setting the font object gives it to the template label only; writing
    // a font value gives it to every label.
    void setFontObject(const QFont& font);
    void letFont(const QFont& font);
    BackSC BackStyle() const { return back_style_; }
    void setBackStyle(BackSC style);
    QString ObjName() const { return obj_name_; }
    void setObjName(const QString& name);
    BorderSC BorderStyle() const { return border_style_; }
    void setBorderStyle(BorderSC style);

    // Persisted by key ("BackColor", "ForeColor", "Enabled", "Font",
    // "BackStyle", "BorderStyle", "ObjName", "RightToLeft", "Alignment"): a
    // missing key reads as its default, only values other than the default
    // are written; reading gives nothing to the labels.
    void ReadProperties(const QVariantMap& bag);
    void WriteProperties(QVariantMap& bag) const;

    // The constituents, for the host's layout and for tests.
    QLabel* link(int index) const { return lnk_.value(index); }
    QLabel* header() const { return links_lbl_; }
    QScrollBar* scrollBar() const { return vsc_; }
    Twips pic1() const { return pic1_; }
    Twips pic2() const { return pic2_; }
    Twips linkGeometry(int index) const { return lnk_geo_.value(index); }
    // Whether link label index (or the header, for -1) has its border.
    bool hasBorder(int index) const;

    // The hover marks for a pointer at a position in twips inside the
    // header or inside link label index.
    void headerMouseMove(int x, int y);
    void linkMouseMove(int index, int x, int y);

signals:
    void LinkLblClick();
    void LnkClick(qint16& index);
    void PropertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutOnResize();
    void layLabelsOut();
    void loadLabel(int index);
    void unloadLinks();
    void applyGeometry();
    void setBorder(QLabel* label, bool on);
    void applyAlignment(QLabel* label) const;
    void propertyChanged(const char* name);

    QWidget* pic1w_;
    QWidget* pic2w_;
    QScrollBar* vsc_;
    QLabel* links_lbl_;
    QList<QLabel*> lnk_;
    QList<Twips> lnk_geo_;
    Twips pic1_, pic2_, vsc_geo_, header_;
    bool vsc_shown_ = false;

    qint32 fore_color_ = 0;
    bool enabled_ = false;
    QFont font_;
    BackSC back_style_ = Opaque;
    BorderSC border_style_ = ccNone;
    QString obj_name_;
    bool right_to_left_ = true;
    qint16 alignment_ = 0;
};

} // namespace veltra
