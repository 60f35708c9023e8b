// The map the scripted server knows: loaded from a map description file, it
// gives the region checksums of MC and the cells of the rectangles the client
// asks for with M.
#pragma once

#include "datagen/dg_map.h"
#include "script_parser.h"

#include <string>
#include <vector>

enum { SERVER_MAP_RECT_MAX = 11144 };   // cells of one M answer, as the client takes them

// Reads and parses a map description; false with *error.
bool loadServerMap(const std::string& path, DgMap* out, std::string* error);
// MC's values for a region: kind, id, x1, y1, x2, y2 and the three checksums.
std::vector<ScriptValue> mapCheckValues(const DgMap& map, int mode, const int region[4]);
// M's values for a rectangle: kind, id, x1, y1, x2, y2 and the text of three
// '|' fields (ground, objects, attributes), each the cells row by row as
// ','-separated base-62 values (0 outside the map). False for an empty
// rectangle or one of more than SERVER_MAP_RECT_MAX cells.
bool mapRectValues(const DgMap& map, int x1, int y1, int x2, int y2, std::vector<ScriptValue>* out);
