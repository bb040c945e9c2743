// Stored properties by name. Each class declares the names it reads from a
// stored form in one table, a row per name saying how the value is read and
// set; the table leads on to its base class's table for the names the class
// does not declare itself, so a class can also read a name differently from
// its base.
//
// A row whose name ends in '.' reads the properties of a part by the part's
// own table: the row "Font." of a control reads "Font.Name" as the font's
// "Name".
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vcl {

class TPropertyReader;

template <class Object> class TPropertyTable {
public:
    using TRead = std::function<void(Object& Target, TPropertyReader& Reader)>;

    // A row of the table of class T.
    template <class T> struct TRow {
        const char* Name;
        void (*Read)(T& Target, TPropertyReader& Reader);
    };

    // The table of class T, a kind of Object: Rows, then Inherited (if any).
    template <class T>
    static TPropertyTable Of(const TPropertyTable* Inherited, std::initializer_list<TRow<T>> Rows) {
        TPropertyTable table;
        table.FInherited = Inherited;
        for (const TRow<T>& row : Rows) {
            auto read = row.Read;
            const bool added = table.FRows
                                   .emplace(row.Name,
                                            [read](Object& Target, TPropertyReader& Reader) {
                                                read(static_cast<T&>(Target), Reader);
                                            })
                                   .second;
            if (!added)
                throw std::logic_error(std::string("property ") + row.Name + " declared twice");
        }
        return table;
    }

    // How the property Name is read, or null if there is no row for it.
    const TRead* Find(std::string_view Name) const {
        for (const TPropertyTable* table = this; table; table = table->FInherited)
            if (auto it = table->FRows.find(Name); it != table->FRows.end())
                return &it->second;
        return nullptr;
    }

private:
    const TPropertyTable* FInherited = nullptr;
    std::map<std::string, TRead, std::less<>> FRows;
};

} // namespace vcl
