#include "stand_in_order.h"

#include "base/stand_in_calls.h"

std::vector<std::string> callsAmong(const std::vector<std::string>& names)
{
    std::vector<std::string> out;
    for (int i = 0; i < standInOrderCount(); ++i) {
        std::string n = standInOrderName(i);
        for (const std::string& w : names)
            if (n == w)
                out.push_back(n);
    }
    return out;
}
