// The suite's own button faces and icons, drawn with QPainter from the motifs.
#include "pictures.h"

#include "motifs.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace pictures {

namespace {

using motif::Motif;
using namespace motif::colour;

const QColor window(0xf0, 0xf0, 0xf0);

QImage blank(int w, int h, const QColor &background)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

void beginPainting(QPainter &p, bool smooth = true)
{
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.setRenderHint(QPainter::TextAntialiasing, smooth);
}

void buttonFace(QPainter &p, const QRectF &r, bool dark)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    if (dark) {
        g.setColorAt(0, QColor(0x6a, 0x74, 0x80));
        g.setColorAt(1, QColor(0x34, 0x3b, 0x45));
    } else {
        g.setColorAt(0, QColor(0xff, 0xff, 0xff));
        g.setColorAt(0.5, QColor(0xf1, 0xf1, 0xf1));
        g.setColorAt(1, QColor(0xda, 0xda, 0xda));
    }
    QPainterPath path;
    path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(QPen(dark ? QColor(0x1c, 0x21, 0x28) : QColor(0x8a, 0x92, 0x9c), 1));
    p.setBrush(g);
    p.drawPath(path);
    p.setPen(QPen(dark ? QColor(0x84, 0x8e, 0x9a) : QColor(0xff, 0xff, 0xff), 1));
    p.drawLine(QPointF(r.left() + 3, r.top() + 1.5), QPointF(r.right() - 3, r.top() + 1.5));
}

// The lettering fills its box: a smaller size for long captions, then a squeeze when even
// the smallest readable size is too wide ("Pozycje kosztowe" on a 96-pixel face).
void lettering(QPainter &p, const QRectF &box, const QString &text, const QColor &colour)
{
    QFont font(motif::fontFamily());
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    // Every caption at the size of its neighbours where it can be: a long one is narrowed
    // (by at most a fifth) before its letters get smaller.
    qreal width = 0;
    for (int px = 11; px >= 8; --px) {
        font.setPixelSize(px);
        width = QFontMetricsF(font).horizontalAdvance(text);
        if (width * 0.8 <= box.width())
            break;
    }
    p.save();
    p.setFont(font);
    p.setPen(colour);
    if (width > box.width()) {
        p.translate(box.left(), 0);
        p.scale(box.width() / width, 1);
        p.drawText(QRectF(0, box.top(), width, box.height()), Qt::AlignCenter, text);
    } else {
        p.drawText(box, Qt::AlignCenter, text);
    }
    p.restore();
}

// A disabled face: every colour turned to a light grey of its own brightness.
void greyOut(QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int v = 150 + qGray(row[x]) * 2 / 5;
            row[x] = qRgb(v, v, v);
        }
    }
}

struct FaceStyle {
    bool dark = false;
    bool greyed = false;
};

// A whole button face, 96 x 22: icon at the left, lettering in the rest.
QImage face(const QString &text, const Motif &icon, FaceStyle style = {})
{
    QImage image = blank(96, 22, window);
    {
        QPainter p(&image);
        beginPainting(p);
        buttonFace(p, QRectF(0, 0, 96, 22), style.dark);
        motif::paintIn(p, QRectF(3, 3, 16, 16), icon);
        lettering(p, QRectF(21, 1, 72, 20), text, style.dark ? QColor(0xff, 0xff, 0xff) : ink);
    }
    if (style.greyed)
        greyOut(image);
    return image;
}

QImage faceIconRight(const QString &text, const Motif &icon)
{
    QImage image = blank(96, 22, window);
    QPainter p(&image);
    beginPainting(p);
    buttonFace(p, QRectF(0, 0, 96, 22), false);
    lettering(p, QRectF(3, 1, 72, 20), text, ink);
    motif::paintIn(p, QRectF(77, 3, 16, 16), icon);
    return image;
}

QImage faceIconOnly(const Motif &icon)
{
    QImage image = blank(96, 22, window);
    QPainter p(&image);
    beginPainting(p);
    buttonFace(p, QRectF(0, 0, 96, 22), false);
    motif::paintIn(p, QRectF(40, 3, 16, 16), icon);
    return image;
}

QImage emptyFace()
{
    QImage image = blank(96, 22, window);
    QPainter p(&image);
    beginPainting(p);
    buttonFace(p, QRectF(0, 0, 96, 22), false);
    return image;
}

// A page-selector tab, 96 x 22, with a slanted right edge; open at the bottom where it
// meets its page.
QImage tab(const QString &text)
{
    QImage image = blank(96, 22, window);
    QPainter p(&image);
    beginPainting(p);
    QPainterPath outline;
    outline.moveTo(0.5, 22);
    outline.lineTo(0.5, 4.5);
    outline.quadTo(0.5, 1.5, 3.5, 1.5);
    outline.lineTo(84, 1.5);
    outline.lineTo(95, 22);
    QLinearGradient g(0, 0, 0, 22);
    g.setColorAt(0, QColor(0xf8, 0xfb, 0xff));
    g.setColorAt(1, QColor(0xcf, 0xdc, 0xee));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(outline);
    p.setPen(QPen(QColor(0x6e, 0x7c, 0x90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    lettering(p, QRectF(4, 2, 80, 20), text, ink);
    return image;
}

// Small buttons (32 x 22) and square icon buttons (30 x 30): a face with the icon centred.
QImage iconButton(int w, int h, qreal iconSize, const Motif &icon)
{
    QImage image = blank(w, h, window);
    QPainter p(&image);
    beginPainting(p);
    buttonFace(p, QRectF(0, 0, w, h), false);
    motif::paintIn(p, QRectF((w - iconSize) / 2, (h - iconSize) / 2, iconSize, iconSize), icon);
    return image;
}

QImage icon(int size, const QColor &background, const Motif &m)
{
    QImage image = blank(size, size, background);
    QPainter p(&image);
    beginPainting(p);
    const qreal margin = size >= 24 ? 2 : 1;
    motif::paintIn(p, QRectF(margin, margin, size - 2 * margin, size - 2 * margin), m);
    return image;
}

// Tree node boxes, 17 x 17, drawn pixel-exact: a 9 x 9 box with a plus or a minus.
QImage nodeBox(bool expand, bool selected)
{
    QImage image = blank(17, 17, QColor(0xff, 0xff, 0xff));
    QPainter p(&image);
    beginPainting(p, false);
    p.setPen(QPen(selected ? QColor(0x8b, 0x00, 0x00) : QColor(0x80, 0x80, 0x80), 1));
    p.setBrush(QColor(0xff, 0xff, 0xff));
    p.drawRect(4, 4, 8, 8);
    p.setPen(QPen(ink, 1));
    p.drawLine(6, 8, 10, 8);
    if (expand)
        p.drawLine(8, 6, 8, 10);
    return image;
}

// Pop-up menu icons, 16 x 16 on black, which the menus treat as transparent. Painted without
// antialiasing so no edge pixel blends into the key colour.
QImage popup(const Motif &m)
{
    QImage image = blank(16, 16, QColor(0, 0, 0));
    QPainter p(&image);
    beginPainting(p, false);
    m(p);
    return image;
}

// Main-menu tiles, 48 x 48.
QImage tile(const Motif &m)
{
    QImage image = blank(48, 48, window);
    QPainter p(&image);
    beginPainting(p);
    QLinearGradient g(0, 0, 0, 48);
    g.setColorAt(0, QColor(0xff, 0xff, 0xff));
    g.setColorAt(1, QColor(0xd8, 0xe2, 0xf0));
    QPainterPath back;
    back.addRoundedRect(QRectF(0.5, 0.5, 47, 47), 6, 6);
    p.setPen(QPen(QColor(0x8a, 0x96, 0xa8), 1));
    p.setBrush(g);
    p.drawPath(back);
    motif::paintIn(p, QRectF(4, 4, 40, 40), m);
    return image;
}

} // namespace

std::vector<Picture> paintAll()
{
    using namespace motif;
    std::vector<Picture> all;
    auto add = [&all](const char *name, QImage image) { all.push_back({QString::fromLatin1(name), std::move(image)}); };

    const Motif greenTick = tick(green);
    const Motif greenPlus = plus(green);
    const Motif redCross = cross(red);
    const Motif pagePreview = layered({page(), placed(QRectF(5, 5, 11, 11), magnifier())});
    const Motif formPencil = layered({form(), placed(QRectF(5, 3, 11, 11), pencil(yellow))});
    const Motif autoCalculator = layered({calculator(), placed(QRectF(8, 8, 8, 8), circularArrow(green))});

    add("D_AGR_SCHEMAT", face(QStringLiteral("Schemat agregacji"), diagram()));
    add("D_AGR_WARUNEK", face(QStringLiteral("Wybór agregacji"), funnel(orange)));
    add("D_ANULUJ", face(QStringLiteral("Anuluj"), redCross));
    add("D_CALC", face(QStringLiteral("Oblicz/druk"), calculator()));
    add("D_DODAJ", face(QStringLiteral("Dodaj"), greenPlus));
    add("D_DODAJDEKRET", face(QStringLiteral("Dodaj dekret"), greenPlus));
    add("D_DODAJ_ANAL", face(QStringLiteral("Dodaj analit."), treeBranch(true)));
    add("D_DODAJ_SYNT", face(QStringLiteral("Dodaj syntet."), treeBranch(false)));
    add("D_DOKUMENT", face(QStringLiteral("Dokument JV"), page()));
    add("D_DUPLICATE", face(QStringLiteral("Klonowanie"), twoPages()));
    add("D_EXECUTE", faceIconOnly(layered({placed(QRectF(0, 1, 11, 14), database(QColor(0x7a, 0xa8, 0xe0))),
                                           placed(QRectF(7, 4, 9, 9), rightArrow(green))})));
    add("D_GENERUJ", face(QStringLiteral("Generuj"), recycle()));
    add("D_INFO", face(QStringLiteral("Szczegóły"), info()));
    add("D_KONTROLA_JV", face(QStringLiteral("Kontrola JV"), gears()));
    add("D_KWOTA_ZMIEN", face(QStringLiteral("Zmień kwotę"), formPencil));
    add("D_LISTA_RD", face(QStringLiteral("Wybór RD"), list()));
    add("D_LISTA_RD_H", face(QStringLiteral("Wybór RD"), list(), {.dark = true}));
    add("D_LOGUJ", face(QStringLiteral("Zaloguj"), keys()));
    add("D_MONITOR", face(QStringLiteral("Podgląd"), pagePreview));
    add("D_NEXT", faceIconRight(QStringLiteral("Dalej"), doubleArrow(true)));
    add("D_ODSWIEZ", face(QStringLiteral("Odśwież"), circularArrow(green)));
    add("D_OK", face(QStringLiteral("OK"), greenTick));
    add("D_OPERACJE", face(QStringLiteral("Operacje"),
                           layered({placed(QRectF(0, 0, 13, 13), globe()), placed(QRectF(8, 8, 8, 8), gear(grey))})));
    add("D_PAR_KOSZT", face(QStringLiteral("Pozycje kosztowe"), coins()));
    add("D_PREV", face(QStringLiteral("Wstecz"), doubleArrow(false)));
    add("D_PRZELICZ", face(QStringLiteral("Przelicz"), calculator()));
    add("D_PRZELICZ_AUTO", face(QStringLiteral("Auto-przelicz"), autoCalculator));
    add("D_SALDO", face(QStringLiteral("Saldo"), scales()));
    add("D_SCHEMAT", face(QStringLiteral("Schemat"), diagram()));
    add("D_TAK", face(QStringLiteral("TAK"), greenTick));
    add("D_TLO", emptyFace());
    add("D_USUN", face(QStringLiteral("Usuń"), redCross));
    add("D_USUNDEKRET", face(QStringLiteral("Usuń dekret"), cross(orange)));
    add("D_WARUNEK", face(QStringLiteral("Wybór warunku"), funnel(yellow)));
    add("D_WYBIERZ", face(QStringLiteral("Wybierz"), tickedBox()));
    add("D_WYBIERZ_WYL", face(QStringLiteral("Wybierz"), tickedBox(), {.greyed = true}));
    add("D_WYCZYSC", face(QStringLiteral("Wyczyść"), eraser()));
    add("D_WYDRUK", face(QStringLiteral("Wydruk"), printer()));
    add("D_WYKAZ_DEKRETOW", face(QStringLiteral("Wykaz dekretów"), twoPages()));
    add("D_ZAMKNIJ_KLODKA", face(QStringLiteral("Zamknij"), padlock()));
    add("D_ZAPISZ", face(QStringLiteral("Zapisz i zamknij"), greenTick));
    add("D_ZAPISZZAMKNIJ", face(QStringLiteral("Zapisz i zamknij"), greenTick));
    add("D_ZAPISZ_JAKO", faceIconOnly(disketteStack()));
    add("D_ZAPISZ_PLIK", face(QStringLiteral("Zapisz"), diskette()));
    add("D_ZASTOSUJ", face(QStringLiteral("Zastosuj"), greenTick));
    add("D_ZAZNACZ", face(QStringLiteral("Zaznacz"), pointer()));
    add("D_ZMIEN", face(QStringLiteral("Zmień"), pencil(green)));
    add("D_ZMIENDEKRET", face(QStringLiteral("Zmień dekret"), pencil(green)));

    add("C_ADRESY", tab(QStringLiteral("Adresy")));
    add("C_BAZYDANYCH", tab(QStringLiteral("Bazy danych")));
    add("C_PODSTAWOWE", tab(QStringLiteral("Podstawowe")));
    add("C_POZOSTALE", tab(QStringLiteral("Pozostałe")));
    add("C_UPRAWNIENIA", tab(QStringLiteral("Uprawnienia")));
    add("C_USTAWIENIA", tab(QStringLiteral("Ustawienia")));
    add("C_UZYTKOWNICY", tab(QStringLiteral("Użytkownicy")));

    add("L_GO", iconButton(32, 22, 16, greenTick));
    add("L_KALENDARZ", iconButton(32, 22, 16, calendar()));
    add("L_NR_RACH", iconButton(32, 22, 16, digitsLetters()));
    add("L_OTWORZ", iconButton(32, 22, 16, openFolder()));
    add("L_WYBIERZ", iconButton(32, 22, 16, returnArrow()));
    add("L_WYCZYSC", iconButton(32, 22, 16, eraser()));

    const QColor gridLines(0x5a, 0x6e, 0x90);
    add("I_FILTR", icon(27, window, layered({placed(QRectF(0, 0, 12, 12), grid(gridLines)),
                                             placed(QRectF(6, 6, 10, 10), funnel(yellow))})));
    add("I_FILTR_D", icon(27, yellow, layered({placed(QRectF(0, 0, 12, 12), grid(red)),
                                               placed(QRectF(6, 6, 10, 10), funnel(QColor(0x9c, 0xa4, 0xb4)))})));
    add("I_FILTR_E", icon(27, window, layered({placed(QRectF(0, 2, 12, 14), form()),
                                               placed(QRectF(5, 0, 11, 11), tools())})));
    add("I_FILTR_Q", icon(27, window, layered({placed(QRectF(0, 0, 12, 12), list()),
                                               placed(QRectF(6, 6, 10, 10), funnel(QColor(0x40, 0x48, 0x58)))})));
    add("I_FILTR_S", icon(27, window, layered({placed(QRectF(0, 0, 12, 14), page()),
                                               placed(QRectF(2.5, 4, 6, 6), info()),
                                               placed(QRectF(7, 7, 9, 9), funnel(yellow))})));
    add("I_HELP", icon(27, window, question()));

    add("I_MINUS", nodeBox(false, false));
    add("I_MINUS_S", nodeBox(false, true));
    add("I_PLUS", nodeBox(true, false));
    add("I_PLUS_S", nodeBox(true, true));

    add("F_AND", icon(22, window, bracketList(red)));
    add("F_DELETE", icon(22, window, rowTakenOut()));
    add("F_EDIT", icon(22, window, layered({listFieldMarked(), placed(QRectF(4, 1, 12, 12), pencil(yellow))})));
    add("F_FIELD", icon(22, window, listFieldMarked()));
    add("F_OGR", icon(22, window, rowIntoBracket()));
    add("F_OR", icon(22, window, bracketList(blue)));

    add("POP_ADD", popup(greenPlus));
    add("POP_COLUMNS", popup(grid(gridLines)));
    add("POP_DEL", popup(redCross));
    add("POP_EDIT", popup(pencil(yellow)));
    add("POP_FILTER", popup(funnel(yellow)));
    add("POP_PRINT", popup(printer()));
    add("POP_REFRESH", popup(circularArrow(green)));
    add("POP_SAVE", popup(diskette()));
    add("POP_SELECT", popup(hand()));

    add("M_ANULUJ", iconButton(30, 30, 20, cross(orange)));
    add("M_DODAJ", iconButton(30, 30, 20, greenPlus));
    add("M_USUN", iconButton(30, 30, 20, noEntry()));
    add("M_WYBIERZ", iconButton(30, 30, 20, returnArrow()));
    add("M_ZMIEN", iconButton(30, 30, 20, pencil(yellow)));

    add("T_BANKI", tile(banknotes()));
    add("T_BAZY", tile(databases()));
    add("T_DOKKSIEG", tile(documents()));
    add("T_FIRMA", tile(tools()));
    add("T_KODYDOK", tile(tiles()));
    add("T_KONTRAHENCI", tile(people()));
    add("T_MAGAZYNY", tile(cubes()));
    add("T_MIEJSCAKOSZTOW", tile(house()));
    add("T_PARAGRAF", tile(letters(QStringLiteral("§"), darkBlue, 13)));
    add("T_PLANKONT", tile(tree()));
    add("T_SCHEMAT", tile(blackboard()));
    add("T_TOWARY", tile(box()));
    add("T_UPRAWNIENIA", tile(scales()));
    add("T_UZYTKOWNICY", tile(computer()));
    add("T_VAT", tile(letters(QStringLiteral("VAT"), red)));
    add("T_ZESTAWIENIA", tile(report()));
    return all;
}

} // namespace pictures
