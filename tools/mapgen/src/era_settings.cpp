#include "era_settings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <set>
#include <stdexcept>
#include <string>

namespace mapgen {

namespace {

// Reads the fields of one JSON object, complaining about missing, mistyped or unknown keys.
class Reader {
public:
    Reader(const QJsonObject& obj, std::string where) : obj_(obj), where_(std::move(where)) {}

    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    double number(const char* key) { return toNumber(key, take(key, false)); }
    double number(const char* key, double fallback) {
        const QJsonValue v = take(key, true);
        return v.isUndefined() ? fallback : toNumber(key, v);
    }
    QString string(const char* key) { return toString(key, take(key, false)); }
    QString string(const char* key, const QString& fallback) {
        const QJsonValue v = take(key, true);
        return v.isUndefined() ? fallback : toString(key, v);
    }
    bool boolean(const char* key, bool fallback) {
        const QJsonValue v = take(key, true);
        if (v.isUndefined())
            return fallback;
        if (!v.isBool())
            fail(std::string(key) + " must be true or false");
        return v.toBool();
    }
    QJsonArray array(const char* key) {
        const QJsonValue v = take(key, false);
        if (!v.isArray())
            fail(std::string(key) + " must be a list");
        return v.toArray();
    }
    QJsonObject object(const char* key) {
        const QJsonValue v = take(key, false);
        if (!v.isObject())
            fail(std::string(key) + " must be an object");
        return v.toObject();
    }
    bool has(const char* key) const { return obj_.contains(key); }
    // Every key must have been read: a misspelt one would otherwise be ignored.
    void finish() const {
        for (auto it = obj_.begin(); it != obj_.end(); ++it)
            if (!used_.contains(it.key()))
                fail("unknown key " + it.key().toStdString());
    }
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("era settings, " + where_ + ": " + what);
    }

private:
    double toNumber(const char* key, const QJsonValue& v) const {
        if (!v.isDouble())
            fail(std::string(key) + " must be a number");
        return v.toDouble();
    }
    QString toString(const char* key, const QJsonValue& v) const {
        if (!v.isString())
            fail(std::string(key) + " must be a string");
        return v.toString();
    }
    QJsonValue take(const char* key, bool optional) {
        used_.insert(QString::fromLatin1(key));
        const QJsonValue v = obj_.value(QLatin1String(key));
        if (v.isUndefined() && !optional)
            fail(std::string("missing ") + key);
        return v;
    }

    QJsonObject obj_;
    std::string where_;
    std::set<QString> used_;
};

Anchor readAnchor(const QJsonObject& obj, const std::string& where) {
    Reader r(obj, where + " anchor");
    Anchor a;
    if (r.has("plate")) {
        a.plate = static_cast<int>(r.number("plate"));
        a.lon = r.number("lon");
        a.lat = r.number("lat");
    } else {
        a.x = r.number("x");
        a.y = r.number("y");
    }
    r.finish();
    return a;
}

Label readLabel(const QJsonObject& obj, const std::string& era) {
    const std::string where = era + " label " + obj.value("text").toString().toStdString();
    Reader r(obj, where);
    Label l;
    l.lines = r.string("text").split('\n');
    l.anchor = readAnchor(r.object("anchor"), where);
    l.size = r.number("size");
    l.angle = r.number("angle", 0.0);
    l.letterSpacing = r.number("letterSpacing", 0.0);
    l.lineSpacing = r.number("lineSpacing", 1.6);
    const QString style = r.string("style", QString("regular"));
    if (style != "regular" && style != "italic" && style != "bold")
        r.fail("style must be regular, italic or bold");
    l.italic = style == "italic";
    l.bold = style == "bold";
    const QString ink = r.string("ink", QString("names"));
    if (ink != "names" && ink != "grid")
        r.fail("ink must be names or grid");
    l.ink = ink == "grid" ? Ink::Grid : Ink::Names;
    l.breaksEquator = r.boolean("breaksEquator", false);
    r.finish();
    if (l.size <= 0)
        r.fail("size must be positive");
    return l;
}

EraSettings readEra(const QJsonObject& obj, int index) {
    Reader r(obj, "era " + std::to_string(index + 1));
    EraSettings e;
    e.file = r.string("file");
    if (e.file.isEmpty() || e.file.contains('/') || !e.file.endsWith(".bmp"))
        r.fail("file must be a plain name ending in .bmp");
    const std::string name = e.file.toStdString();
    e.age = r.number("age");
    e.centreLongitude = r.number("centreLongitude");
    e.closingRadius = r.number("closingRadius", 0.0);
    e.minLandArea = r.number("minLandArea", 0.0);
    e.minLakeArea = r.number("minLakeArea", 0.0);
    if (r.has("seamPlates"))
        for (const QJsonValue& v : r.array("seamPlates")) {
            if (!v.isDouble())
                r.fail("seamPlates must list plate numbers");
            e.seamPlates.push_back(v.toInt());
        }
    for (const QJsonValue& v : r.array("caption")) {
        Reader c(v.toObject(), name + " caption");
        e.caption.push_back({c.string("text"), c.number("size"), c.number("top")});
        c.finish();
    }
    for (const QJsonValue& v : r.array("labels"))
        e.labels.push_back(readLabel(v.toObject(), name));
    r.finish();
    if (e.age < 0 || e.closingRadius < 0 || e.minLandArea < 0 || e.minLakeArea < 0)
        r.fail("age, closingRadius, minLandArea and minLakeArea must not be negative");
    if (e.caption.empty())
        r.fail("an era needs a caption");
    return e;
}

} // namespace

std::vector<EraSettings> parseEraSettings(const QByteArray& json) {
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (doc.isNull())
        throw std::runtime_error("era settings: " + err.errorString().toStdString());
    Reader root(doc.object(), "top level");
    const QJsonArray eras = root.array("eras");
    root.string("about", QString());
    root.finish();
    std::vector<EraSettings> out;
    for (int i = 0; i < eras.size(); ++i)
        out.push_back(readEra(eras[i].toObject(), i));
    if (out.empty())
        throw std::runtime_error("era settings: no eras");
    return out;
}

std::vector<EraSettings> loadEraSettings(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read era settings " + path.toStdString());
    return parseEraSettings(file.readAll());
}

} // namespace mapgen
