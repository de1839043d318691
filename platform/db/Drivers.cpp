#include "Driver.h"
#include "ServerError.h"

namespace zx::db {

namespace {
std::vector<std::shared_ptr<Driver>>& registered()
{
    static std::vector<std::shared_ptr<Driver>> drivers;
    return drivers;
}
} // namespace

void Drivers::add(std::shared_ptr<Driver> driver)
{
    registered().push_back(std::move(driver));
}

void Drivers::clear()
{
    registered().clear();
}

Driver& Drivers::forDatabase(const QString& database)
{
    for (const auto& driver : registered()) {
        if (driver->serves(database))
            return *driver;
    }
    throw ServerError::oracle(12154, QStringLiteral("TNS:could not resolve the connect identifier specified"));
}

} // namespace zx::db
