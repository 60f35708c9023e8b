// The family roster's rows as the roster messages fill them.
#pragma once

// Empties roster row row: every number 0, member id -1, every text empty.
void clearGuildMember(int row);
// GuildMemberCount := the rows in use; returns it.
int countGuildMembers(void);
// Fills roster row row from one member's fields (used flag, member id,
// names "name|title" escaped, registration, level, server, look, title
// index); a flag of 0 or less empties the row.
void parseGuildMember(int row, const char* data);
