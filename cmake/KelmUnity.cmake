# Unity build: each target's sources are compiled in batches, several to a translation unit,
# so the headers they share are read and their templates instantiated once a batch.
#
# Sources of one batch share their file-local names (static functions, anonymous namespaces):
# two helpers of one name with different parameters would let a call bind to the other
# file's helper without a word. The check `unity_batches` (testing/unity) reads every batch's
# debug information and fails when two of its files define a file-local name alike; give one
# of them another name. A source that cannot share a batch goes in KELM_UNITY_ALONE.
#
# On by default (CI and scripts/build.sh build so); -DKELM_UNITY_BUILD=OFF compiles one source
# at a time. A build folder keeps the value it was first configured with in its cache.

option(KELM_UNITY_BUILD "Compile each target's sources in batches" ON)
set(KELM_UNITY_BATCH_SIZE 8 CACHE STRING "Sources in one batch of the unity build")

# Sources compiled alone, by their path in the repository: each defines a file-local name
# that a source batched before it in its target defines too, or (a few tests and one
# production file) defines a class holding or deriving from a type of its anonymous namespace,
# which GCC warns of (-Wsubobject-linkage) in any file it reads through an #include, as a
# batch reads its files.
set(KELM_UNITY_ALONE
  administrator/tests/oknoglowne_test.cpp
  administrator/tfrmpieczatka.cpp
  administrator/tfrmuprawnieniadane.cpp
  administrator/tfrmuzytkownik.cpp
  bases/tfrmqzgrid.cpp
  bases/tfrmqzzest.cpp
  corelib/filters/tfrmfiltr.cpp
  corelib/filters/tfrmfiltrdane.cpp
  corelib/filters/tfrmfiltrpoz.cpp
  corelib/filters/tfrmfiltrwybor.cpp
  corelib/lists/tfrmus.cpp
  corelib/lists/tfrmusdane.cpp
  corelib/session/kopia.cpp
  corelib/tests/kalendarz_test.cpp
  corelib/tests/podglad_test.cpp
  corelib/tests/raport_test.cpp
  corelib/tests/tfrmus_test.cpp
  corelib/tests/uklad_test.cpp
  counterparties/tedycjakontrahenta.cpp
  counterparties/tests/obrazy_test.cpp
  counterparties/tests/okna_test.cpp
  counterparties/tests/raportbank_test.cpp
  counterparties/tests/wymianados_test.cpp
  counterparties/tfrmkartotekowe.cpp
  counterparties/tfrmkontrahent.cpp
  dictionaries/tests/dzialy_test.cpp
  dictionaries/tests/kartoteka_test.cpp
  dictionaries/tests/obrazyklasyfikacji_test.cpp
  dictionaries/tests/waluty_test.cpp
  dictionaries/tfrmdzialdane.cpp
  dictionaries/tfrmrok_obrachunkowy.cpp
  dictionaries/tfrmschematagr.cpp
  dictionaries/tfrmschematy_operacji.cpp
  dictionaries/tfrmwaluta.cpp
  dictionaries/tfrmwalutakurs.cpp
  jv/tests/dokumenty_test.cpp
  jv/tests/przelewy_test.cpp
  jv/tests/rb28droga_test.cpp
  jv/tests/sesjadroga_test.cpp
  jv/tests/tran_droga_test.cpp
  jv/tests/vat_droga_test.cpp
  ledger/admin/kontrola.cpp
  ledger/analyses/tfrmobrotyanal.cpp
  ledger/analyses/tfrmobrotysynt.cpp
  ledger/analyses/tfrmprezentacjarok.cpp
  ledger/analyses/tfrmprezentacjastanow.cpp
  ledger/analyses/tfrmsaldaanal.cpp
  ledger/analyses/tfrmsaldomiesiac.cpp
  ledger/analyses/tfrmsprawrbdane.cpp
  ledger/analyses/tfrmwykazdekretow.cpp
  ledger/core/tfrmdekrettresc.cpp
  ledger/core/tfrmdokumenty.cpp
  ledger/core/tfrmdokumentydane.cpp
  ledger/core/tfrmdokumentykontrola.cpp
  ledger/core/tfrmdzialparpodp.cpp
  ledger/core/tfrmpkdane.cpp
  ledger/core/tfrmplankont.cpp
  ledger/core/tfrmprzeniesienie.cpp
  ledger/core/tfrmprzeniesieniedane.cpp
  ledger/core/tfrmzadanie.cpp
  ledger/core/zestawienia.cpp
  ledger/settlements/tfrmkompensatadane.cpp
  ledger/settlements/tfrmkompensatarozl.cpp
  ledger/settlements/tfrmkompensatasymul.cpp
  ledger/settlements/tfrmodsetki.cpp
  ledger/settlements/tfrmodsetkiwykaz.cpp
  ledger/settlements/tfrmrozrachunkiprzeterminowanepoz.cpp
  ledger/tests/kompensata_test.cpp
  ledger/tests/odsetki_test.cpp
  platform/fb/private/rowbuffer.cpp
  platform/fb/tests/services_test.cpp
  platform/fb/tests/transaction_test.cpp
  platform/fb/tests/updatesql_test.cpp
  platform/sys/tests/settings_test.cpp
  platform/ui/tests/fieldlink_test.cpp
  platform/ui/tests/mdi_test.cpp
  printouts/ledger/tfrm005.cpp
  printouts/ledger/tfrm007.cpp
  printouts/ledger/tfrm008.cpp
  printouts/ledger/tfrm009.cpp
  printouts/ledger/tfrm010.cpp
  printouts/ledger/tfrm011.cpp
  printouts/ledger/tfrm013.cpp
  printouts/ledger/tfrm014.cpp
  printouts/ledger/tfrm015.cpp
  printouts/ledger/tfrm016.cpp
  printouts/ledger/tfrm017.cpp
  printouts/ledger/tfrm019.cpp
  printouts/ledger/tfrm020.cpp
  printouts/ledger/tfrm021.cpp
  printouts/ledger/tfrm024.cpp
  printouts/ledger/tfrm025.cpp
  printouts/ledger/tfrm026.cpp
  printouts/ledger/tfrm030.cpp
  printouts/ledger/tfrm033.cpp
  printouts/ledger/tfrm036.cpp
  printouts/ledger/tfrm037.cpp
  printouts/ledger/tfrm040.cpp
  printouts/nadzien.cpp
  printouts/przeterminowane.cpp
  printouts/tests/dokumenty_test.cpp
  printouts/tests/dzienniki_test.cpp
  printouts/tests/obroty_test.cpp
  printouts/tests/paragrafy_test.cpp
  printouts/tests/plankont_test.cpp
  printouts/tests/prezentacje_test.cpp
  printouts/tests/rozliczenia/nadzien_test.cpp
  printouts/tests/rozliczenia/noty_test.cpp
  printouts/tests/rozliczenia/paragrafy_test.cpp
  printouts/tests/rozliczenia/potwierdzenia_test.cpp
  printouts/tests/rozliczenia/przeterminowane_test.cpp
  printouts/tests/rozliczenia/rb_test.cpp
  printouts/tests/rozliczenia/wezwania_test.cpp
  printouts/tests/rozliczenia/zestawieniakonta_test.cpp
  printouts/tests/salda_test.cpp
  printouts/tests/zadania_test.cpp
  schemaupdate/tests/uruchomienie_test.cpp
  statements/procedurki.cpp
  statements/tdmz.cpp
  statements/tests/obliczenia_test.cpp
  statements/tests/oknaalgorytmow_test.cpp
  statements/tests/szablony_test.cpp
  statements/tests/wzor_test.cpp
  statements/tests/zestawienieimport_test.cpp
  statements/tests/zestawystartowe_test.cpp
  statements/tfrmbilans.cpp
  statements/tfrmbilanspar.cpp
  statements/tfrmszablony.cpp
  statements/tfrmtypyalgorytmow.cpp
  statements/wydrukizestawien.cpp
  statements/wzor.cpp
  stockroom/fifo.cpp
  stockroom/mplus.cpp
  stockroom/tests/inwentaryzacja_test.cpp
  stockroom/tfrmdokumentypozycje.cpp
  stockroom/tfrmdokxq.cpp
  stockroom/wydrukdokumentu.cpp
  stockroom/wydrukinwentaryzacji.cpp
  stockroom/wydrukzestawienia.cpp
  stockroom/zamkniecie.cpp
  stockroom/zmianadaty.cpp
  transfers/raportzrealizowanych.cpp
  transfers/tdmp.cpp
  transfers/tests/import_test.cpp
  transfers/tests/listaprzelewow_test.cpp
  transfers/tests/okna_test.cpp
  transfers/tests/sprawdzenia_test.cpp
  transfers/tests/wystawianie_test.cpp
  transfers/tests/zrealizowane_test.cpp
  transfers/tfrmprzelewy.cpp
  transfers/tfrmprzelewydane.cpp
  vatbook/rejestrvat.cpp
  vatbook/tests/cit2okna_test.cpp
  vatbook/tests/cit2par_test.cpp
  vatbook/tests/obrazy_test.cpp
  vatbook/tests/stawki_test.cpp
  vatbook/tests/vat7okna_test.cpp
  vatbook/tests/wydrukcit2_test.cpp
  vatbook/tests/wydrukvat7_test.cpp
  vatbook/tfrmfznota.cpp
  vatbook/tfrmmagazynyrejestru.cpp
  vatbook/tfrmpz.cpp
  vatbook/tfrmslownikdekrety.cpp
  vatbook/tfrmslownikrejestrow.cpp
  vatbook/tfrmstawkivat.cpp
  vatbook/tfrmtresc.cpp
  vatbook/tfrmvat7.cpp
  xq/tests/zamknieciedroga_test.cpp
)

function(kelm_unity target)
  if(NOT KELM_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KELM_UNITY_BATCH_SIZE})
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(src IN LISTS KELM_UNITY_ALONE)
    set_source_files_properties(${PROJECT_SOURCE_DIR}/${src} TARGET_DIRECTORY ${target}
      PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
