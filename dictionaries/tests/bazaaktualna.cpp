#include "bazaaktualna.h"

#include "schemaupdate/cupdate.h"

#include <fb/transaction.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace aktualna {

QString bazaAktualna()
{
    static QTemporaryDir katalog;
    static const QString sciezka = [] {
        const QString plik = katalog.filePath(QStringLiteral("aktualna.fdb"));
        if (!QFile::copy(testenv::installationTemplate(true).companyDb, plik))
            throw std::runtime_error("cannot copy the company database template");
        QFile::setPermissions(plik, QFile::ReadOwner | QFile::WriteOwner);
        const auto w = schemaupdate::aktualizujBaze(plik, QString(), QString(), QString(),
                                                     katalog.filePath(QStringLiteral("bledy.txt")));
        if (w.bBledy)
            throw std::runtime_error(("the upgrade of the template failed: " + w.sRaport).toStdString());
        return plik;
    }();
    return sciezka;
}

Stol::Stol()
{
    const QString firma = p.sesja.inst.companyDb;
    QFile::remove(firma);
    if (!QFile::copy(bazaAktualna(), firma))
        throw std::runtime_error("cannot copy the upgraded company database");
    QFile::setPermissions(firma, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(p.sesja.zalogujAdmina());
    kartoteka = std::make_unique<CKartoteka>();
}

Stol::~Stol()
{
    p.glowne->closeAllChildren();
    pulpit::usunZamkniete();
    kartoteka.reset();
}

void Stol::sql(const QString &tekst, const QVariantList &parametry)
{
    p.sesja.firma(tekst, parametry);
    dmMain->tsnGlowna->commitRetaining();
}

QVariant Stol::wartosc(const QString &tekst, const QVariantList &parametry)
{
    dmMain->tsnGlowna->commitRetaining();
    return p.sesja.firmaWartosc(tekst, parametry);
}

} // namespace aktualna
