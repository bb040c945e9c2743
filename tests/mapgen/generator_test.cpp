// The generator's checks of its era table, on a data folder of its own.

#include "generator.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace mapgen;

TEST(Generator, AnEraListedTwiceIsRefusedAtEverySize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir data(MAPGEN_TEST_DATA_DIR);
    for (const char* name : {kRotationFile, kCoastlineFile})
        ASSERT_TRUE(QFile::copy(data.filePath(name), QDir(dir.path()).filePath(name)));
    // The committed table with its first era listed again at the end.
    QFile eras(data.filePath(kEraFile));
    ASSERT_TRUE(eras.open(QIODevice::ReadOnly));
    QJsonObject table = QJsonDocument::fromJson(eras.readAll()).object();
    QJsonArray list = table.value("eras").toArray();
    ASSERT_FALSE(list.isEmpty());
    list.append(list.first());
    table.insert("eras", list);
    QFile twice(QDir(dir.path()).filePath(kEraFile));
    ASSERT_TRUE(twice.open(QIODevice::WriteOnly));
    twice.write(QJsonDocument(table).toJson());
    twice.close();

    const std::string file = list.first().toObject().value("file").toString().toStdString();
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        try {
            generatePictures(dir.path(), MAPGEN_DEFAULT_FONT_DIR, scale);
            ADD_FAILURE() << "the era table was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(file + " is listed twice"), std::string::npos)
                << e.what();
        }
    }
}
