#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/text.h"
#include "data/backup.h"
#include "data/export_csv.h"
#include "data/install.h"
#include "data/integrity.h"
#include "data/schema.h"
#include "data/table_ops.h"
#include "data/transaction.h"
#include "support/test_db.h"

using namespace qz;
using namespace qz::data;
using qz::test::Engine;

namespace fs = std::filesystem;

namespace {

// Rows of a table counted straight from a database file, bypassing the table layer.
long rows_in_file(const std::string& path, const std::string& table) {
    sqlite3* db = nullptr;
    long n = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        std::string sql = "SELECT count(*) FROM " + quote_ident(table) + " WHERE " +
                          quote_ident(kDeletedCol) + " = 0";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}

}  // namespace

class ExportTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        if (!test::engine_available(GetParam())) GTEST_SKIP() << "PostgreSQL not configured";
        inst = std::make_unique<test::TestInstall>(GetParam());
        db = inst->open();
    }
    void add_rate(WDBTable& t, const std::string& neg, const std::string& cur, Date fecha,
                  Date limite, const char* cambio, const std::string& info) {
        ADD_NEW_REC(t);
        t.FieldPut("NEGOCIO", neg);
        t.FieldPut("MONEDA1", cur);
        t.FieldPut("MONEDA2", std::string("CO"));
        t.FieldPut("FECHA", fecha);
        t.FieldPut("LIMITE", limite);
        t.FieldPut("CAMBIO", Decimal::parse(cambio));
        t.FieldPut("INFO_USER", info);
        UNLOCK_NEW_REC(t);
    }
    std::string csv(const std::string& table, std::optional<std::string> business = {}) {
        std::ostringstream out;
        export_csv(*db, table, business, out);
        return out.str();
    }
    std::unique_ptr<test::TestInstall> inst;
    std::unique_ptr<Db> db;
};

TEST_P(ExportTest, WritesLiveRecordsInRecordOrderWithExactValuesAndQuoting) {
    auto t = USE(*db, "T_CAMBIO", "T_CAMB3");  // the walk ignores the handle's order
    add_rate(*t, "OTRO", "US", Date(2026, 2, 1), Date(2026, 3, 1), "512.5", "Pérez, \"Ñandú\"");
    add_rate(*t, "HOTEL", "EU", Date(2026, 1, 10), Date(), "-3.25", "  sangría");
    add_rate(*t, "HOTEL", "XX", Date(2026, 1, 11), Date(), "1", "borrado");
    add_rate(*t, "HOTEL", "US", Date(2026, 1, 12), Date(), "0", "dos\nlíneas");
    ASSERT_TRUE(t->Seek(pad_right("HOTEL", 15) + "20260111"));
    LOCK_FOR_MODIFY(*t);
    t->Delete();
    UNLOCK_FOR_MODIFY(*t);

    const std::string header =
        "NEGOCIO,MONEDA1,MONEDA2,FECHA,LIMITE,CAMBIO,CAMBIO2,CAMBIO3,CAMBIO4,CAMBIO5,USUARIO,"
        "INFO_USER\n";
    const std::string otro =
        "OTRO,US,CO,2026-02-01,2026-03-01,512.50000,0.00000,0.00000,0.00000,0.00000,,"
        "\"Pérez, \"\"Ñandú\"\"\"\n";
    const std::string hotel =
        "HOTEL,EU,CO,2026-01-10,,-3.25000,0.00000,0.00000,0.00000,0.00000,,  sangría\n"
        "HOTEL,US,CO,2026-01-12,,0.00000,0.00000,0.00000,0.00000,0.00000,,\"dos\nlíneas\"\n";
    EXPECT_EQ(csv("t_cambio"), header + otro + hotel);
    // Blanks around the business code, typed or stored, do not matter.
    EXPECT_EQ(csv("T_CAMBIO", " HOTEL "), header + hotel);
    EXPECT_EQ(csv("T_CAMBIO", "NADIE"), header);
}

TEST_P(ExportTest, LogicalFieldsAndWholeNumbers) {
    auto t = USE(*db, "MENUS");
    for (auto [id, check] : {std::pair{7, true}, {-3, false}}) {
        ADD_NEW_REC(*t);
        t->FieldPut("NEGOCIO", std::string("HOTEL"));
        t->FieldPut("ID", Decimal(id));
        t->FieldPut("CHECK_ID", check);
        UNLOCK_NEW_REC(*t);
    }
    EXPECT_EQ(csv("MENUS"), "NEGOCIO,CODIGO,ID,CHECK_ID\nHOTEL,0,7,T\nHOTEL,0,-3,F\n");
}

TEST_P(ExportTest, RefusesWhatIsNotASharedTableOrCannotBeFiltered) {
    for (const char* name : {"NO_EXISTE", "TMP_CLIE", "MONEDAS.DBF", "DOCUMENTOS"}) {
        try {
            csv(name);
            ADD_FAILURE() << name;
        } catch (const ExportUsageError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("La tabla ") + name + " no existe");
        }
    }
    EXPECT_THROW(csv("DERECHOS", "HOTEL"), ExportUsageError);
    EXPECT_EQ(db->XFILES_AREA.size(), 0u);  // a refused export leaves no table open
}

INSTANTIATE_TEST_SUITE_P(Engines, ExportTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         qz::test::engine_name);

TEST(BackupTest, CopiesCommittedRowsWhileAnotherSessionWritesAndNeverOverwrites) {
    test::TestInstall inst(Engine::SQLite);
    auto db = inst.open();
    auto mon = USE(*db, "MONEDAS");
    for (int i = 0; i < 300; ++i) {
        ADD_NEW_REC(*mon);
        mon->FieldPut("NEGOCIO", "N" + std::to_string(i));
        mon->FieldPut("DESCRIP", std::string(50, 'x'));
        UNLOCK_NEW_REC(*mon);
    }
    // A posting in progress holds its write transaction through the whole copy: the copy does
    // not wait for it and does not see its rows.
    Transaction tx(*db, kTransPayment);
    ADD_NEW_REC(*mon);
    UNLOCK_NEW_REC(*mon);
    const std::string target = inst.home() + "/copia.db";
    backup_sqlite(sqlite_path(inst.home()), target);
    tx.commit();

    EXPECT_EQ(rows_in_file(target, "MONEDAS"), 300);
    EXPECT_TRUE(check_sqlite_file(target, true).ok);
    EXPECT_FALSE(fs::exists(target + ".tmp"));
    auto size = fs::file_size(target);
    EXPECT_THROW(backup_sqlite(sqlite_path(inst.home()), target), DbError);
    EXPECT_EQ(fs::file_size(target), size);
}

TEST(BackupTest, ServerAdviceNamesTheDatabaseButNeverThePassword) {
    for (const char* conninfo : {"host=db.hotel port=5433 user=spa password=S3creto dbname=qz",
                                 "postgresql://spa:S3creto@db.hotel:5433/qz"}) {
        std::string advice = pg_dump_advice(conninfo, "/copias/hoy.dump");
        EXPECT_NE(advice.find("pg_dump -Fc -h db.hotel -p 5433 -U spa -f /copias/hoy.dump qz"),
                  std::string::npos)
            << advice;
        EXPECT_EQ(advice.find("S3creto"), std::string::npos) << advice;
    }
}

class IntegrityTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qz_integrity_" + std::to_string(getpid()));
        fs::create_directories(dir);
        good = (dir / "buena.db").string();
        fs::remove(good);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(good.c_str(), &db), SQLITE_OK);
        // About a hundred pages of table and index, so that damage in the middle hits both.
        sqlite3_exec(db,
                     "PRAGMA page_size=4096; CREATE TABLE t(a INTEGER PRIMARY KEY, b TEXT);"
                     "CREATE INDEX t_b ON t(b);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                     " INSERT INTO t SELECT i, printf('%0400d', i) FROM n;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string copy_as(const std::string& name) {
        std::string p = (dir / name).string();
        fs::copy_file(good, p, fs::copy_options::overwrite_existing);
        return p;
    }
    // A copy with its fourth page overwritten by garbage.
    std::string overwritten_copy(const std::string& name) {
        std::string p = copy_as(name);
        std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096 * 3);
        f << std::string(4096, '\x5a');
        return p;
    }
    static void expect_damaged(const IntegrityReport& r, const std::string& path) {
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(starts_with(r.message, "La base de datos " + path + " está dañada: "))
            << r.message;
        EXPECT_NE(r.message.find("quartzen backup"), std::string::npos);
        EXPECT_EQ(r.message.find("malformed"), std::string::npos) << r.message;
        EXPECT_FALSE(r.details.empty());
        EXPECT_LE(r.details.size(), 10u);
    }
    fs::path dir;
    std::string good;
};

TEST_F(IntegrityTest, SoundFilePasses) {
    ASSERT_GT(fs::file_size(good), 4096u * 50);
    EXPECT_TRUE(check_sqlite_file(good, false).ok);
    EXPECT_TRUE(check_sqlite_file(good, true).ok);
}

TEST_F(IntegrityTest, TruncatedOverwrittenOrForeignFilesAreReportedInOwnWords) {
    std::string cut = copy_as("truncada.db");
    fs::resize_file(cut, fs::file_size(cut) / 2);
    auto r = check_sqlite_file(cut, false);
    expect_damaged(r, cut);
    EXPECT_NE(r.message.find("truncado"), std::string::npos) << r.message;

    std::string page = overwritten_copy("pagina.db");
    expect_damaged(check_sqlite_file(page, false), page);
    expect_damaged(check_sqlite_file(page, true), page);

    std::string text = (dir / "texto.db").string();
    std::ofstream(text) << std::string(8192, 'q');
    r = check_sqlite_file(text, false);
    expect_damaged(r, text);
    EXPECT_NE(r.message.find("cabecera"), std::string::npos) << r.message;
}

TEST_F(IntegrityTest, BackupOfADamagedFileIsRefusedAndLeavesNothing) {
    std::string page = overwritten_copy("pagina.db");
    std::string target = (dir / "copia.db").string();
    try {
        backup_sqlite(page, target);
        ADD_FAILURE() << "a damaged database was copied as if it were sound";
    } catch (const DbError& e) {
        EXPECT_NE(std::string(e.what()).find("está dañada"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(target + ".tmp"));
}

TEST(IntegrityCodes, OnlyDamageCountsAsDamage) {
    EXPECT_TRUE(sqlite_damage_code(SQLITE_CORRUPT));
    EXPECT_TRUE(sqlite_damage_code(SQLITE_CORRUPT_INDEX));
    EXPECT_TRUE(sqlite_damage_code(SQLITE_NOTADB));
    EXPECT_TRUE(sqlite_damage_code(SQLITE_IOERR_SHORT_READ));
    // A busy or missing file is a different trouble: restoring a backup would lose work.
    EXPECT_FALSE(sqlite_damage_code(SQLITE_BUSY));
    EXPECT_FALSE(sqlite_damage_code(SQLITE_CANTOPEN));
    EXPECT_FALSE(sqlite_damage_code(SQLITE_IOERR));
}

// A workstation opening a damaged installation, or an administrator running init over it, is
// told what happened and to restore the copy, in the system's words.
TEST(DamagedInstallation, OpeningOrMigratingADamagedInstallationSaysWhatToDo) {
    test::TestInstall inst(Engine::SQLite);
    const std::string path = sqlite_path(inst.home());
    {
        auto db = inst.open();
        db->conn().exec("PRAGMA wal_checkpoint(TRUNCATE)");  // everything into the file itself
    }
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(0);
        f << std::string(100, '\x5a');  // the header: not a database any more
    }
    for (const auto& attempt : std::vector<std::function<void()>>{
             [&] { inst.open(); }, [&] { init_installation(inst.home()); }}) {
        try {
            attempt();
            ADD_FAILURE() << "a damaged file was used";
        } catch (const DbError& e) {
            EXPECT_NE(std::string(e.what()).find("está dañada"), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("file is not a database"), std::string::npos);
        }
    }
}
