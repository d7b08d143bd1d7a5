#include "application.h"

#include <sys/formats.h>
#include <sys/settings.h>

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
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

} // namespace

bool setUpPolish()
{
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
    if (QCalendarWidget *kalendarz = edit->calendarWidget()) {
        kalendarz->setLocale(polski());
        kalendarz->setFirstDayOfWeek(Qt::Monday);
    }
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

} // namespace ui
