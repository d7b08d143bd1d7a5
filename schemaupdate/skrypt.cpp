#include "cupdate.h"

#include <sys/codepage.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace schemaupdate {

Skrypt rozbierzSkrypt(const QStringList &linie)
{
    Skrypt s;
    QStringList biezaca;
    for (const QString &linia : linie) {
        const QString t = linia.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1String("//")) || t == QLatin1String("/"))
            continue;
        if (t.toUpper() == QLatin1String("COMMIT;")) {
            // Two COMMIT lines in a row end nothing: there is no statement to run.
            if (!biezaca.isEmpty())
                s.instrukcje.append(biezaca);
            biezaca.clear();
            continue;
        }
        biezaca.append(linia);
    }
    s.pominiete = biezaca;
    return s;
}

QStringList linieSkryptu(const QByteArray &tekst)
{
    QByteArray bajty = tekst;
    if (bajty.startsWith("\xEF\xBB\xBF"))
        bajty.remove(0, 3);
    auto utf8 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString t = utf8.decode(bajty);
    if (utf8.hasError())
        t = sys::fromCp1250(bajty);
    static const QRegularExpression konceLinii(QStringLiteral("\r\n|\n|\r"));
    QStringList linie = t.split(konceLinii);
    // The text's last line end opens no line of its own.
    if (!linie.isEmpty() && linie.last().isEmpty())
        linie.removeLast();
    return linie;
}

bool wczytajSkrypt(const QString &zrodlo, const QString &zasob, QStringList *linie)
{
    const QString baza = zrodlo.isEmpty() ? CUpdate::sPrefiksZasobow() : zrodlo;
    const QString sciezka = baza.startsWith(QLatin1Char(':'))
                                ? baza + QLatin1Char('/') + zasob
                                : QDir(baza).filePath(zasob + QStringLiteral(".sql"));
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *linie = linieSkryptu(f.readAll());
    return true;
}

} // namespace schemaupdate
