// What a person sees of the shared window parts, checked offscreen: lettered pictures at their
// own size with the caption shown once, Polish dates and toolkit texts whatever the locale,
// dialogs centred on their owner, and the texts of a failed connection.
#include <fb/error.h>
#include <sys/formats.h>
#include <ui/actions.h>
#include <ui/application.h>
#include <ui/dialogparts.h>
#include <ui/imagelist.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QProcess>
#include <QProcessEnvironment>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// A lettered picture as the button library draws one: its caption is part of the picture.
QPixmap napis(const QString &tekst, QSize rozmiar = QSize(96, 22))
{
    // The default size is that of the image lists the tests below build for lettered buttons.
    QPixmap p(rozmiar);
    p.fill(Qt::lightGray);
    QPainter m(&p);
    m.drawText(p.rect(), Qt::AlignCenter, tekst);
    return p;
}

TEST(LetteredPicture, ShowsThePictureWholeAndTheCaptionOnceInAnyContainer)
{
    // The containers the windows use: a tight box layout, and a tool bar inside a dialog.
    QDialog okno;
    // The & marks the shortcut letter. It must not get into the accessible name, which is expected
    // as plain "Zaloguj".
    auto *przycisk = new QPushButton(QStringLiteral("&Zaloguj"));
    auto *wiersz = new QHBoxLayout;
    wiersz->setContentsMargins(0, 0, 0, 0);
    wiersz->addWidget(przycisk);
    ui::ImageList lista(96, 22);
    lista.add(napis(QStringLiteral("Anuluj")));
    auto *pasek = new QToolBar;
    QAction *anuluj = ui::namedAction(&okno, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"));
    QToolButton *naPasku = ui::pictureButton(QStringLiteral("btnAnuluj"), anuluj, &lista, 0);
    pasek->addWidget(naPasku);
    auto *uklad = new QVBoxLayout(&okno);
    uklad->addWidget(pasek);
    uklad->addLayout(wiersz);
    okno.resize(40, 20); // smaller than any picture: the layout must not squash them

    ui::setLetteredPicture(przycisk, napis(QStringLiteral("Zaloguj")));
    // Called before the window is shown, so the sizes have to hold through the first layout and
    // the style change sent below.
    ui::fitPictures(pasek, &lista);
    okno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
    // A desktop's style reaches the tool bar as it is shown; it then resizes its buttons' pictures.
    QEvent styl(QEvent::StyleChange);
    // Sent by hand, because offscreen no desktop style arrives. A tool bar may go back to the
    // style's icon size on this event, which would shrink the 96 by 22 picture to a small square.
    QApplication::sendEvent(pasek, &styl);
    QApplication::processEvents();

    EXPECT_TRUE(przycisk->text().isEmpty()) << "the picture carries the caption; no text beside it";
    EXPECT_EQ(przycisk->accessibleName(), QStringLiteral("Zaloguj"));
    EXPECT_EQ(przycisk->iconSize(), QSize(96, 22));
    // At least the picture's size, not exactly, since a button may add its frame around it.
    EXPECT_GE(przycisk->width(), 96);
    EXPECT_GE(przycisk->height(), 22);
    EXPECT_EQ(naPasku->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(naPasku->iconSize(), QSize(96, 22));
    EXPECT_GE(naPasku->width(), 96) << "a tool bar button keeps its picture's size";
    EXPECT_GE(naPasku->height(), 22);
    // A tool bar too narrow for its buttons hides them behind an extension button, which the
    // resize to 40 by 20 would bring about if the layout gave way.
    EXPECT_TRUE(naPasku->isVisible()) << "not pushed into the tool bar's overflow";
}

TEST(LetteredPicture, WithoutAPictureTheButtonKeepsItsText)
{
    QPushButton przycisk(QStringLiteral("OK"));
    // A null picture has to leave the button alone: clearing the text first would leave it with
    // neither a caption nor an icon.
    ui::setLetteredPicture(&przycisk, QPixmap());
    EXPECT_EQ(przycisk.text(), QStringLiteral("OK"));
    EXPECT_TRUE(przycisk.icon().isNull());

    // Without an image list there is nothing to look the picture number up in, so the button falls
    // back to the action's text.
    QToolButton *b = ui::pictureButton(QStringLiteral("btnZapisz"), new QAction(QStringLiteral("Zapisz"), &przycisk),
                                       nullptr, ui::pictures::kZapiszZamknij);
    EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextOnly);
    // No parent was passed for the button, so the test deletes it itself. The action goes with
    // przycisk, its parent.
    delete b;
}

TEST(LetteredPicture, AButtonWritingItsOwnCaptionTakesOnlyTheFacesIconSquare)
{
    // A face: grey ground, a red icon square at 3,3, black lettering to its right.
    QImage face(96, 22, QImage::Format_ARGB32);
    face.fill(Qt::lightGray);
    {
        // The inner block ends the painter before the image is read; an image should not be used
        // elsewhere while a painter is still active on it.
        QPainter p(&face);
        p.fillRect(QRect(3, 3, 16, 16), Qt::red);
        p.fillRect(QRect(24, 6, 60, 10), Qt::black);
    }
    QImage other(32, 22, QImage::Format_ARGB32);
    other.fill(Qt::blue);
    ui::ImageList lista(96, 22);
    lista.add(face);
    // A list of another size, 32 by 22 against 96 by 22, stands for pictures that are not lettered
    // faces.
    ui::ImageList srednie(32, 22);
    srednie.add(other);

    const QImage ikona = ui::faceIcon(&lista, 0).pixmap(QSize(16, 16)).toImage();
    ASSERT_EQ(ikona.size(), QSize(16, 16));
    // The square covers 3 to 18 both ways, so icon pixel 0,0 is face pixel 3,3 and 15,15 is 18,18.
    // A cut one pixel off in either direction would show grey in one of these corners.
    for (const QPoint &p : {QPoint(0, 0), QPoint(15, 15), QPoint(8, 8)})
        EXPECT_EQ(QColor(ikona.pixel(p)), QColor(Qt::red)) << "only the icon square, no lettering";
    EXPECT_EQ(ui::faceIcon(&srednie, 0).availableSizes().value(0), QSize(32, 22)) << "not a face: taken whole";
    // The list has one picture, so number 1 is past its end. That and a missing list give a null
    // icon.
    EXPECT_TRUE(ui::faceIcon(&lista, 1).isNull());
    EXPECT_TRUE(ui::faceIcon(nullptr, 0).isNull());
}

TEST(Polish, DatesAndCalendarsArePolishUnderTheCLocale)
{
    // The default locale belongs to the whole process, so it is put back at the end for the tests
    // that follow.
    const QLocale przed = QLocale();
    QLocale::setDefault(QLocale::c());
    ui::setUpPolish();
    EXPECT_EQ(QLocale().language(), QLocale::Polish);
    // The month is expected in the form Polish uses after a day number, "grudnia", not "grudzień".
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 15), QStringLiteral("d MMMM yyyy")), QStringLiteral("15 grudnia 2026"));

    sys::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
    QDateEdit data;
    data.setCalendarPopup(true);
    // In the session's format mm is the month, but Qt reads mm as minutes and MM as the month, so
    // the format has to be translated on its way to the widget.
    ui::applyDateFormat(&data);
    data.setDate(QDate(2026, 12, 15));
    EXPECT_EQ(data.text(), QStringLiteral("15/12/2026")) << "the format the status bar and the grids show";
    EXPECT_EQ(data.calendarWidget()->firstDayOfWeek(), Qt::Monday);

    // Typing the month as two digits is accepted.
    data.show();
    data.setFocus();
    // Typing starts at the day. A section that is full passes the cursor on, so 03032026 is read
    // as 03, 03 and 2026.
    data.setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(&data, QStringLiteral("03032026"));
    EXPECT_EQ(data.date(), QDate(2026, 3, 3));
    QLocale::setDefault(przed);
}

// The process's environment, saved and put back around a test that rewrites it.
struct SavedLocaleEnvironment {
    QList<QPair<QByteArray, QByteArray>> saved;
    SavedLocaleEnvironment()
    {
        for (const char *v : kVariables)
            saved.append({v, qgetenv(v)});
    }
    // A destructor, so the environment is put back even when a check ends the test early.
    ~SavedLocaleEnvironment()
    {
        // qgetenv() gives an empty array for a variable that is not set, so an empty value is
        // restored by removing the variable.
        for (const auto &[name, value] : saved)
            value.isEmpty() ? qunsetenv(name.constData()) : qputenv(name.constData(), value);
    }
    // Takes away the machine's own settings, so each case starts with nothing but the variables it
    // names. Call it only while a SavedLocaleEnvironment exists, or the old values are lost.
    static void clear()
    {
        for (const char *v : kVariables)
            qunsetenv(v);
    }
    // Saving, restoring and clearing all go by this list. A variable that a case sets or
    // preparePolishTimeLocale() changes has to be in it, or it leaks into later tests.
    static constexpr const char *kVariables[] = {"LC_ALL", "LANG", "LC_TIME", "LC_NUMERIC", "LC_CTYPE", "LC_MESSAGES"};
};

TEST(Polish, TheTimeLocaleBecomesPolishAndNothingElseChanges)
{
    // The first four are the environment before the call, the exp ones after it; nullptr means not
    // set.
    struct Case {
        const char *lcAll, *lang, *lcTime, *lcNumeric;
        const char *expLcAll, *expLang, *expLcTime, *expLcNumeric;
    };
    const Case cases[] = {
        // A fresh machine: only LANG=C.
        {nullptr, "C", nullptr, nullptr, nullptr, "C", "pl_PL.UTF-8", nullptr},
        // LC_ALL would override LC_TIME: it is spread over the single categories.
        {"C", "en_US.UTF-8", nullptr, nullptr, nullptr, "en_US.UTF-8", "pl_PL.UTF-8", "C"},
        // A Polish machine is left alone.
        {nullptr, "pl_PL.UTF-8", nullptr, nullptr, nullptr, "pl_PL.UTF-8", nullptr, nullptr},
        {"pl_PL.UTF-8", nullptr, nullptr, nullptr, "pl_PL.UTF-8", nullptr, nullptr, nullptr},
        // An English time locale is replaced; numbers keep theirs.
        {nullptr, "pl_PL.UTF-8", "en_GB.UTF-8", "C", nullptr, "pl_PL.UTF-8", "pl_PL.UTF-8", "C"},
    };
    SavedLocaleEnvironment saved;
    for (const Case &c : cases) {
        SavedLocaleEnvironment::clear();
        for (const auto &[name, value] : {std::pair{"LC_ALL", c.lcAll}, {"LANG", c.lang}, {"LC_TIME", c.lcTime},
                                          {"LC_NUMERIC", c.lcNumeric}})
            if (value)
                qputenv(name, value);
        ui::preparePolishTimeLocale();
        const QByteArray opis = QByteArray("LC_ALL=") + c.lcAll + " LANG=" + c.lang + " LC_TIME=" + c.lcTime;
        // QByteArray(nullptr) is empty, and so is what qgetenv() gives for a missing variable, so
        // an expected nullptr checks that the variable is gone.
        EXPECT_EQ(qgetenv("LC_ALL"), QByteArray(c.expLcAll)) << opis.constData();
        EXPECT_EQ(qgetenv("LANG"), QByteArray(c.expLang)) << opis.constData();
        EXPECT_EQ(qgetenv("LC_TIME"), QByteArray(c.expLcTime)) << opis.constData();
        EXPECT_EQ(qgetenv("LC_NUMERIC"), QByteArray(c.expLcNumeric)) << opis.constData();
    }
}

// Runs in a child started under LC_ALL=C: the test binary prepared its locale as the programs
// do, so the machine's locale, which the file dialog's date column reads, writes Polish dates.
TEST(Polish, MachineLocaleDatesInAChildUnderTheCLocale)
{
    // The variable tells the two runs apart: without it the test starts its own program again and
    // judges the exit code, with it the test makes the real check. The child must have it set, or
    // it would start a child of its own.
    if (qEnvironmentVariableIsEmpty("KELM_CHILD_LOCALE")) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LC_ALL goes over the other locale variables, so whatever the machine has set, the child
        // starts under C.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        env.insert(QStringLiteral("KELM_CHILD_LOCALE"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        // The filter repeats this test's name and has to follow it when it changes: with a filter
        // that matches nothing, the child can end with code 0 without having checked anything.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=Polish.MachineLocaleDatesInAChildUnderTheCLocale")});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
        return;
    }
    EXPECT_EQ(QLocale::system().toString(QDate(2026, 12, 15), QLocale::ShortFormat), QStringLiteral("15.12.2026"));
}

TEST(Polish, TheToolkitsOwnDialogsAndMenusSpeakPolish)
{
    ASSERT_TRUE(ui::setUpPolish()) << "the toolkit's Polish translations are installed";
    QFileDialog plik(nullptr, QStringLiteral("Wybierz plik"), ui::installationFolder());
    // A native dialog has no Qt child widgets, and the button box and labels looked up below would
    // not be found.
    plik.setOption(QFileDialog::DontUseNativeDialog);
    const auto *przyciski = plik.findChild<QDialogButtonBox *>();
    ASSERT_NE(przyciski, nullptr);
    const QPushButton *anuluj = przyciski->button(QDialogButtonBox::Cancel);
    ASSERT_NE(anuluj, nullptr);
    // The translated text may carry an & for its shortcut anywhere, so it is removed before
    // comparing.
    EXPECT_EQ(anuluj->text().remove(QLatin1Char('&')), QStringLiteral("Anuluj"));
    QStringList etykiety;
    for (const QLabel *l : plik.findChildren<QLabel *>())
        etykiety << l->text();
    // Looks for the English text being gone, so the test does not depend on how the translation
    // words it.
    EXPECT_FALSE(etykiety.contains(QStringLiteral("Look in:"))) << etykiety.join(QLatin1Char('|')).toStdString();
    EXPECT_NE(plik.directory().absolutePath(), QStringLiteral("/")) << "file dialogs open at the installation";

    // The edit fields' context menu.
    EXPECT_NE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));
    // translate() gives back the source text when it finds no translation, so a different text
    // shows that one is installed.
    EXPECT_NE(QCoreApplication::translate("QLineEdit", "Select All"), QStringLiteral("Select All"));
}

TEST(CentreOn, TheDialogStandsInTheMiddleOfItsOwner)
{
    QWidget wlasciciel;
    wlasciciel.setGeometry(100, 80, 600, 400);
    wlasciciel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wlasciciel));
    QDialog okno(&wlasciciel);
    okno.resize(200, 100);
    ui::centreOn(&okno, &wlasciciel);
    const QPoint srodek = wlasciciel.frameGeometry().center();
    // One pixel is allowed for halving whole numbers: a span from 100 to 699 has its centre at
    // 399, while its true middle is 399.5.
    EXPECT_LE(std::abs(okno.geometry().center().x() - srodek.x()), 1);
    EXPECT_LE(std::abs(okno.geometry().center().y() - srodek.y()), 1);
}

TEST(ConnectionFailure, EachEngineCodeHasItsText)
{
    struct Przypadek { int sqlCode; const char *poczatek; const char *zawiera; };
    // For -904 and -902 the text begins with a message of its own. The last case, -551, begins
    // with the engine's message and puts the general advice after it.
    const Przypadek przypadki[] = {
        {-904, "Nie można nawiązać połączenia z bazą danych!\nSerwer Firebird nie jest uruchomiony!", "zamknięty"},
        {-902, "Nie można nawiązać połączenia z bazą danych!\nNiezidentyfikowany użytkownik lub brak pliku!", "zamknięty"},
        {-551, "no permission for read access", "\n\nNie można nawiązać połączenia z bazą danych!\nUruchom program Administrator !"},
    };
    for (const Przypadek &p : przypadki) {
        // The same engine message goes with every code, so the differing beginnings can come only
        // from the code.
        const fb::Error blad({}, p.sqlCode, QStringLiteral("no permission for read access"));
        const QString tekst = ui::connectionFailureText(blad);
        EXPECT_TRUE(tekst.startsWith(QString::fromUtf8(p.poczatek))) << p.sqlCode << ": " << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(p.zawiera))) << p.sqlCode;
        EXPECT_TRUE(tekst.endsWith(QStringLiteral("Program zostanie zamknięty"))) << p.sqlCode;
    }
}

} // namespace
