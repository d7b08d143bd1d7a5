// The button library as the programs use it: loaded by file name, pictures taken by name.
#include "testing/testenv.h"

#include <ui/buttonlibrary.h>

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

struct Group {
    const char *prefix;
    QSize size;
    std::vector<const char *> names;
};

// Every picture the library holds, by group, with the size the windows lay out for it.
const std::vector<Group> &allPictures()
{
    static const std::vector<Group> groups = {
        {"D_", {96, 22},
         {"D_AGR_SCHEMAT", "D_AGR_WARUNEK", "D_ANULUJ", "D_CALC", "D_DODAJ", "D_DODAJDEKRET", "D_DODAJ_ANAL",
          "D_DODAJ_SYNT", "D_DOKUMENT", "D_DUPLICATE", "D_EXECUTE", "D_GENERUJ", "D_INFO", "D_KONTROLA_JV",
          "D_KWOTA_ZMIEN", "D_LISTA_RD", "D_LISTA_RD_H", "D_LOGUJ", "D_MONITOR", "D_NEXT", "D_ODSWIEZ", "D_OK",
          "D_OPERACJE", "D_PAR_KOSZT", "D_PREV", "D_PRZELICZ", "D_PRZELICZ_AUTO", "D_SALDO", "D_SCHEMAT", "D_TAK",
          "D_TLO", "D_USUN", "D_USUNDEKRET", "D_WARUNEK", "D_WYBIERZ", "D_WYBIERZ_WYL", "D_WYCZYSC", "D_WYDRUK",
          "D_WYKAZ_DEKRETOW", "D_ZAMKNIJ_KLODKA", "D_ZAPISZ", "D_ZAPISZZAMKNIJ", "D_ZAPISZ_JAKO", "D_ZAPISZ_PLIK",
          "D_ZASTOSUJ", "D_ZAZNACZ", "D_ZMIEN", "D_ZMIENDEKRET"}},
        {"C_", {96, 22},
         {"C_ADRESY", "C_BAZYDANYCH", "C_PODSTAWOWE", "C_POZOSTALE", "C_UPRAWNIENIA", "C_USTAWIENIA",
          "C_UZYTKOWNICY"}},
        {"L_", {32, 22}, {"L_GO", "L_KALENDARZ", "L_NR_RACH", "L_OTWORZ", "L_WYBIERZ", "L_WYCZYSC"}},
        {"I_", {27, 27}, {"I_FILTR", "I_FILTR_D", "I_FILTR_E", "I_FILTR_Q", "I_FILTR_S", "I_HELP"}},
        {"I_", {17, 17}, {"I_MINUS", "I_MINUS_S", "I_PLUS", "I_PLUS_S"}},
        {"F_", {22, 22}, {"F_AND", "F_DELETE", "F_EDIT", "F_FIELD", "F_OGR", "F_OR"}},
        {"POP_", {16, 16},
         {"POP_ADD", "POP_COLUMNS", "POP_DEL", "POP_EDIT", "POP_FILTER", "POP_PRINT", "POP_REFRESH", "POP_SAVE",
          "POP_SELECT"}},
        {"M_", {30, 30}, {"M_ANULUJ", "M_DODAJ", "M_USUN", "M_WYBIERZ", "M_ZMIEN"}},
        {"T_", {48, 48},
         {"T_BANKI", "T_BAZY", "T_DOKKSIEG", "T_FIRMA", "T_KODYDOK", "T_KONTRAHENCI", "T_MAGAZYNY",
          "T_MIEJSCAKOSZTOW", "T_PARAGRAF", "T_PLANKONT", "T_SCHEMAT", "T_TOWARY", "T_UPRAWNIENIA",
          "T_UZYTKOWNICY", "T_VAT", "T_ZESTAWIENIA"}},
    };
    return groups;
}

QByteArray pixels(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    return QByteArray::number(rgb.width()) + 'x' + QByteArray::number(rgb.height()) + ':' +
           QByteArray(reinterpret_cast<const char *>(rgb.constBits()), rgb.sizeInBytes());
}

int countPixels(const QImage &image, const QRect &area, const std::function<bool(QColor)> &test)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

qreal meanLightness(const QImage &image)
{
    qreal sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qGray(image.pixel(x, y));
    return sum / (image.width() * image.height());
}

} // namespace

TEST(ButtonLibrary, HoldsEveryPictureAtItsSizeEachDrawnApart)
{
    ui::ButtonLibrary library;
    ASSERT_TRUE(library.loaded()) << library.errorString().toStdString();

    // Two faces bear the same tick and lettering by design; every other pair must differ,
    // or a window would show the wrong button.
    const std::map<std::string, std::string> drawnAlike = {{"D_ZAPISZZAMKNIJ", "D_ZAPISZ"}};
    std::map<QByteArray, std::string> seen;
    int count = 0;
    for (const Group &group : allPictures()) {
        for (const char *name : group.names) {
            SCOPED_TRACE(name);
            ++count;
            const QImage image = library.image(name);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), group.size);
            EXPECT_GT(countPixels(image, image.rect(), [&](QColor c) { return c != image.pixelColor(0, 0); }), 0)
                << "nothing drawn";
            const QPixmap pixmap = library.picture(name);
            EXPECT_FALSE(pixmap.isNull());
            EXPECT_EQ(pixmap.size(), group.size);

            const auto [it, fresh] = seen.emplace(pixels(image), name);
            if (!fresh) {
                const auto alike = drawnAlike.find(name);
                EXPECT_TRUE(alike != drawnAlike.end() && alike->second == it->second)
                    << "same picture as " << it->second;
            }
        }
    }
    EXPECT_EQ(count, 107);
}

// The main data module fills its five image lists in this order; windows address them by index.
TEST(ButtonLibrary, MainDataModuleListsLoadWithTheirSizes)
{
    struct List {
        const char *name;
        QSize size;
        std::vector<const char *> entries;
    };
    const std::vector<List> lists = {
        {"imlPrzyciski", {96, 22},
         {"D_ANULUJ", "D_USUN", "D_DODAJ", "D_ZMIEN", "D_WYBIERZ", "D_ZAPISZZAMKNIJ", "D_OPERACJE", "D_WYCZYSC",
          "D_DODAJDEKRET", "D_USUNDEKRET", "D_ZMIENDEKRET", "D_WYDRUK", "D_LOGUJ", "D_ZAPISZ_PLIK", "D_OK", "D_TAK",
          "D_MONITOR", "D_TLO", "C_PODSTAWOWE", "C_ADRESY", "C_POZOSTALE", "C_UZYTKOWNICY", "C_UPRAWNIENIA",
          "C_USTAWIENIA", "C_BAZYDANYCH", "D_NEXT", "D_PREV", "D_EXECUTE", "D_CALC", "D_DUPLICATE", "D_ZAPISZ_PLIK",
          "D_ZAPISZ_JAKO", "D_WYKAZ_DEKRETOW", "D_SALDO", "D_PRZELICZ", "D_ZAMKNIJ_KLODKA", "D_ODSWIEZ",
          "D_GENERUJ", "D_DODAJ_ANAL", "D_DODAJ_SYNT", "D_ZASTOSUJ", "D_DOKUMENT", "D_KONTROLA_JV", "D_LISTA_RD",
          "D_LISTA_RD_H", "D_INFO", "D_ZAZNACZ", "D_KWOTA_ZMIEN", "D_PRZELICZ_AUTO", "D_WYBIERZ_WYL",
          "D_AGR_WARUNEK", "D_AGR_SCHEMAT", "D_WARUNEK", "D_SCHEMAT"}},
        {"imlSrednie", {32, 22}, {"L_WYBIERZ", "L_WYCZYSC", "L_GO", "L_OTWORZ", "L_NR_RACH", "L_KALENDARZ"}},
        {"imlFiltr", {27, 27}, {"I_FILTR", "I_FILTR_D", "I_FILTR_E", "I_FILTR_Q", "I_FILTR_S", "I_HELP"}},
        {"imlFiltrEdit", {22, 22}, {"F_FIELD", "F_OGR", "F_DELETE", "F_EDIT", "F_AND", "F_OR"}},
        {"imlPopUp", {16, 16},
         {"POP_ADD", "POP_DEL", "POP_EDIT", "POP_PRINT", "POP_SELECT", "POP_COLUMNS", "POP_FILTER", "POP_REFRESH",
          "POP_SAVE"}},
    };

    ui::ButtonLibrary library;
    ASSERT_TRUE(library.loaded());
    std::vector<QImage> faces;
    std::set<std::string> names;
    for (const List &list : lists) {
        for (const char *name : list.entries) {
            SCOPED_TRACE(std::string(list.name) + " " + name);
            names.insert(name);
            const QImage image = library.image(name);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), list.size);
            if (list.size == QSize(96, 22))
                faces.push_back(image);
        }
    }
    EXPECT_EQ(names.size(), 80u);
    ASSERT_EQ(faces.size(), 54u);
    // D_ZAPISZ_PLIK stands at 13 and again at 30, so every later index keeps its place.
    EXPECT_EQ(pixels(faces[30]), pixels(faces[13]));
    EXPECT_NE(pixels(faces[31]), pixels(faces[30]));
}

TEST(ButtonLibrary, VariantsLookAsTheirNamesSay)
{
    ui::ButtonLibrary library;
    ASSERT_TRUE(library.loaded());

    // The dark twin of a face is darker; the greyed twin has no colour left while the
    // live one has.
    EXPECT_LT(meanLightness(library.image("D_LISTA_RD_H")), meanLightness(library.image("D_LISTA_RD")) - 40);
    const auto coloured = [](QColor c) { return c.hsvSaturation() > 60 && c.value() > 60; };
    const QImage live = library.image("D_WYBIERZ"), greyed = library.image("D_WYBIERZ_WYL");
    EXPECT_GT(countPixels(live, live.rect(), coloured), 0);
    EXPECT_EQ(countPixels(greyed, greyed.rect(), coloured), 0);

    // A face carries its own lettering (the windows empty the caption), the empty face none.
    const QRect letteringArea(22, 4, 70, 14);
    const auto ink = [](QColor c) { return qGray(c.rgb()) < 128; };
    EXPECT_EQ(countPixels(library.image("D_TLO"), letteringArea, ink), 0);
    for (const char *name : {"D_ANULUJ", "D_OK", "D_ZAPISZ", "D_PAR_KOSZT", "D_USUN"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(countPixels(library.image(name), letteringArea, ink), 20);
    }

    // A long caption keeps the letters' height of its neighbours: the rows its ink covers match.
    const auto inkRows = [&](const char *name) {
        const QImage image = library.image(name);
        int top = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            if (countPixels(image, QRect(22, y, 70, 1), ink) > 0) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        return bottom - top;
    };
    EXPECT_NEAR(inkRows("D_ZAPISZZAMKNIJ"), inkRows("D_ANULUJ"), 1);

    // Pop-up icons stand on black, the colour their menus take as transparent.
    for (const char *name : {"POP_ADD", "POP_DEL", "POP_EDIT", "POP_PRINT", "POP_SELECT", "POP_COLUMNS",
                             "POP_FILTER", "POP_REFRESH", "POP_SAVE"}) {
        SCOPED_TRACE(name);
        const QImage image = library.image(name);
        for (QPoint corner : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 15), QPoint(15, 15)})
            EXPECT_EQ(image.pixel(corner), qRgb(0, 0, 0));
        EXPECT_GT(countPixels(image, image.rect(), [](QColor c) { return c.rgb() != qRgb(0, 0, 0); }), 20);
    }

    // Node boxes: the plus has a stroke the minus lacks; the selected forms are framed dark red.
    const auto darkRed = [](QColor c) { return c.red() > 100 && c.green() < 40 && c.blue() < 40; };
    EXPECT_NE(pixels(library.image("I_PLUS")), pixels(library.image("I_MINUS")));
    for (const char *name : {"I_PLUS", "I_MINUS"})
        EXPECT_EQ(countPixels(library.image(name), QRect(0, 0, 17, 17), darkRed), 0) << name;
    for (const char *name : {"I_PLUS_S", "I_MINUS_S"})
        EXPECT_GT(countPixels(library.image(name), QRect(0, 0, 17, 17), darkRed), 20) << name;
}

TEST(ButtonLibrary, UnknownNamesGiveNullPictures)
{
    ui::ButtonLibrary library;
    ASSERT_TRUE(library.loaded());
    for (const char *name : {"D_NIE_MA", "d_anuluj", "", ":/kelm/buttons/D_OK", "../D_OK", "D_OK.png"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(library.image(name).isNull());
        EXPECT_TRUE(library.picture(name).isNull());
    }
    EXPECT_TRUE(library.picture(nullptr).isNull());
}

TEST(ButtonLibrary, WithoutTheLibraryPicturesAreNull)
{
    testenv::TempFolder folder;
    QFile notALibrary(folder.file(QStringLiteral("libbuttons.so")));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("not a library");
    notALibrary.close();
    testenv::TempFolder empty;

    struct Case {
        const char *what;
        std::function<std::unique_ptr<ui::ButtonLibrary>()> open;
    };
    const std::vector<Case> cases = {
        // The About box asks for an older file name no deliverable bears.
        {"other file name", [] { return std::make_unique<ui::ButtonLibrary>(QStringLiteral("kelm_buttons_old")); }},
        {"empty folder", [&] { return std::make_unique<ui::ButtonLibrary>(QStringLiteral("buttons"), empty.path()); }},
        {"broken file", [&] { return std::make_unique<ui::ButtonLibrary>(QStringLiteral("buttons"), folder.path()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto library = c.open();
        EXPECT_FALSE(library->loaded());
        EXPECT_FALSE(library->errorString().isEmpty());
        EXPECT_TRUE(library->picture("D_OK").isNull());
        EXPECT_TRUE(library->image("I_PLUS").isNull());
    }
}

// Windows take copies and free the library while the data module may still hold it loaded.
TEST(ButtonLibrary, PicturesOutliveTheLibraryAndLoadsNest)
{
    QImage kept;
    QPixmap keptPixmap;
    std::unique_ptr<ui::ButtonLibrary> outer;
    {
        ui::ButtonLibrary library(QStringLiteral("buttons"), testenv::binaryFolder());
        ASSERT_TRUE(library.loaded()) << library.errorString().toStdString();
        outer = std::make_unique<ui::ButtonLibrary>();
        kept = library.image("D_ZAPISZ_PLIK");
        keptPixmap = library.picture("D_ZAPISZ_PLIK");
    }
    ASSERT_TRUE(outer->loaded());
    EXPECT_EQ(pixels(outer->image("D_ZAPISZ_PLIK")), pixels(kept));
    outer.reset();

    EXPECT_EQ(kept.size(), QSize(96, 22));
    EXPECT_EQ(pixels(keptPixmap.toImage()), pixels(kept));
    ui::ButtonLibrary again;
    ASSERT_TRUE(again.loaded());
    EXPECT_EQ(pixels(again.image("D_ZAPISZ_PLIK")), pixels(kept));
}
