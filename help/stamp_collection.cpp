// Writes one time into a compiled help collection wherever the help generator put the time of
// the build: when the collection was made, when its help file was registered, and the help
// file's time as the collection records it (the package gives the installed file that time).
// So two builds of the same sources make the same bytes.
//   stamp_collection COLLECTION SECONDS_SINCE_1970
#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>

namespace {

bool Run(QSqlDatabase& db, const QString& statement, const QVariantList& values = {})
{
    QSqlQuery query(db);
    if (!query.prepare(statement)) return false;
    for (const QVariant& v : values) query.addBindValue(v);
    return query.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // the SQLite driver is a plugin
    bool number = false;
    const qint64 seconds = argc == 3 ? QString::fromLocal8Bit(argv[2]).toLongLong(&number) : 0;
    if (!number) {
        std::fprintf(stderr, "usage: stamp_collection COLLECTION SECONDS_SINCE_1970\n");
        return 2;
    }
    const QString collection = QString::fromLocal8Bit(argv[1]);
    const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("stamp"));
        db.setDatabaseName(collection);
        ok = db.open();
        // As the generator writes them: the registration with milliseconds, the help file's time
        // without, both without a zone; the creation as seconds since 1970.
        ok = ok &&
             Run(db, QStringLiteral("UPDATE SettingsTable SET Value = ? WHERE Key = 'LastRegisterTime'"),
                 {time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))}) &&
             Run(db, QStringLiteral("UPDATE SettingsTable SET Value = ? WHERE Key = 'CreationTime'"), {seconds}) &&
             Run(db, QStringLiteral("UPDATE TimeStampTable SET TimeStamp = ?"),
                 {time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))}) &&
             Run(db, QStringLiteral("VACUUM")); // the pages written afresh, in order
        if (!ok) std::fprintf(stderr, "stamp_collection: %s: %s\n", argv[1], qPrintable(db.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("stamp"));
    return ok ? 0 : 1;
}
