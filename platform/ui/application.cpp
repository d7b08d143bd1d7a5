#include "application.h"

#include "dateedit.h"
#include "firstfield.h"
#include "radiogroup.h"

#include <sys/formats.h>
#include <sys/settings.h>

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

namespace {

const QString kKluczKelm = QStringLiteral("\\Software\\Kelm");

QLocale polski()
{
    return QLocale(QLocale::Polish, QLocale::Poland);
}

bool jestPolski(const QByteArray &nazwa)
{
    return nazwa.startsWith("pl_PL") || nazwa == "pl";
}

} // namespace

void preparePolishTimeLocale()
{
    const QByteArray wszystkie = qgetenv("LC_ALL");
    if (!wszystkie.isEmpty()) {
        if (jestPolski(wszystkie))
            return;
        for (const char *kategoria : {"LC_CTYPE", "LC_NUMERIC", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES",
                                      "LC_PAPER", "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT",
                                      "LC_IDENTIFICATION"})
            qputenv(kategoria, wszystkie);
        qunsetenv("LC_ALL");
    }
    const QByteArray czas = qEnvironmentVariableIsEmpty("LC_TIME") ? qgetenv("LANG") : qgetenv("LC_TIME");
    if (!jestPolski(czas))
        qputenv("LC_TIME", "pl_PL.UTF-8");
}

bool setUpPolish()
{
    installFirstFieldFocus();
    installRadioTabStops();
    QLocale::setDefault(polski());
    auto *app = QCoreApplication::instance();
    if (!app)
        return false;
    // One translator for the process; it belongs to the application object.
    static QTranslator *tlumacz = nullptr;
    if (tlumacz && tlumacz->parent() == app)
        return true;
    auto *nowy = new QTranslator(app);
    if (!nowy->load(polski(), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete nowy;
        return false;
    }
    QCoreApplication::installTranslator(nowy);
    tlumacz = nowy;
    return true;
}

void setProgramIcon(const QString &shortName)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QIcon ikona;
    for (const int bok : {16, 24, 32, 48, 64}) {
        QPixmap obraz(bok, bok);
        obraz.fill(Qt::transparent);
        QPainter p(&obraz);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(38, 89, 135));
        p.drawRoundedRect(QRectF(0, 0, bok, bok), bok / 6.0, bok / 6.0);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(qMax(6, int(bok * (shortName.size() > 1 ? 0.5 : 0.7))));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, bok, bok), Qt::AlignCenter, shortName);
        p.end();
        ikona.addPixmap(obraz);
    }
    QApplication::setWindowIcon(ikona);
}

QString dateEditFormat()
{
    // The suite writes minutes as "nn" and months as "mm"; a date edit wants "MM".
    QString f = sys::shortDateFormat();
    f.replace(QLatin1Char('m'), QLatin1Char('M'));
    return f;
}

void applyDateFormat(QDateEdit *edit)
{
    if (!edit)
        return;
    edit->setLocale(polski());
    edit->setDisplayFormat(dateEditFormat());
    preparePolishCalendar(edit->calendarWidget());
}

QString installationFolder()
{
    for (const sys::Root root : {sys::Root::CurrentUser, sys::Root::LocalMachine}) {
        try {
            sys::Registry r(root);
            if (r.openKeyReadOnly(kKluczKelm)) {
                const QString folder = r.readString(QStringLiteral("InstallPath"));
                if (!folder.isEmpty() && QDir(folder).exists())
                    return QDir(folder).absolutePath();
            }
        } catch (const std::exception &) {
            // An unreadable settings file leaves the next place to look.
        }
    }
    return QDir::currentPath();
}

QString dialogFolder(const QString &typed, const QString &fallback)
{
    if (!typed.trimmed().isEmpty()) {
        const QFileInfo wpisany(QDir::fromNativeSeparators(typed.trimmed()));
        if (wpisany.isDir())
            return wpisany.absoluteFilePath();
        if (wpisany.absoluteDir().exists())
            return wpisany.absolutePath();
    }
    if (!fallback.isEmpty() && QDir(fallback).exists())
        return QDir(fallback).absolutePath();
    return installationFolder();
}

} // namespace ui
