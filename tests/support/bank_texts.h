// The server's bank texts (window types 23, 33 and 34), written field by
// field with the payload builder.
#pragma once

#include <string>
#include <vector>

struct BankItemGroup {
    int graphic = 0;   // 0: an empty row
    int count = 1;
    int flags = 0;
    std::string name = "Stone";
    std::string secondName;
    std::string description = "A stone.";
};

struct BankPetGroup {
    std::string name;
    int level = -1;    // below 0: no pet
    int race = 1, maxLp = 120, maxFp = 80;
    int stats[5] = {11, 12, 13, 14, 15};
    int loyalty = 70, extra = 3;
    std::string speciesName = "Wolf";
    int graphic = 100500;
    int values[5] = {21, 22, 23, 24, 25};
    int elements[4] = {10, 20, 0, 50};
    std::vector<std::string> techniques;   // up to ten
};

// Kind 'A': 20 item groups, 5 pet groups and the gold (287 fields).
std::string bankAllText(const std::vector<BankItemGroup>& items, const std::vector<BankPetGroup>& pets, int gold);
std::string bankGoldText(int gold);
// Kind 'I': (row, group) pairs, then the closing -1 row.
std::string bankItemsText(const std::vector<std::pair<int, BankItemGroup>>& rows);
// Kind 'P': (pet row, group) pairs, then the closing -1 row.
std::string bankPetsText(const std::vector<std::pair<int, BankPetGroup>>& pets);
