// The mail windows' cases: an account folder for the mail files, cards,
// family members and mini-mail contacts to write to, pets that can carry a
// mail, clicks on a window's controls, and the fields of a sent line.
#pragma once

#include "npc_window_fixture.h"

#include "base/options.h"
#include "base/save_slots.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "net/payload_fields.h"
#include "plat_core.h"
#include "ui/window_requests.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/mail_target.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// The mail technique the sample pets know.
enum { MAIL_TECHNIQUE = 8900 };

class MailWindowTest : public NpcWindowTest {
protected:
    void SetUp() override
    {
        NpcWindowTest::SetUp();
        platMakeDirectory("data");
        platMakeDirectory("data/0");
        snprintf(SlotFolder[0], SAVE_FOLDER_SIZE, "data\\0");
        SlotList[0] = 0;
        CurrentListIndex = 0;
        CurrentCharacterSlot = 0;
        platRemoveFile("data/0/mail.dat");
        platRemoveFile("data/0/guildmail.dat");
        clearMailImages();
        setDefaultWindowPositions();
    }
    static void card(int index, const char* name, int look = 30010)
    {
        AddressCardData& c = AddressCard[index];
        memset(&c, 0, sizeof c);
        c.used = 1;
        c.server = 1;
        c.look = look;
        snprintf(c.name, sizeof c.name, "%s", name);
    }
    static void member(int row, int id, const char* name, int title = -1)
    {
        GuildMemberData& m = GuildMember[row];
        memset(&m, 0, sizeof m);
        m.used = 1;
        m.memberId = id;
        m.titleIndex = title;
        snprintf(m.name, sizeof m.name, "%s", name);
    }
    static void contact(int row, int key, const char* name)
    {
        MiniMailContactData& c = MiniMailContact[row];
        memset(&c, 0, sizeof c);
        c.inUse = 1;
        c.key = key;
        snprintf(c.name, sizeof c.name, "%s", name);
    }
    // Own pet `pet` present, listed at display position `position`; it can
    // carry mail when `carrier` is set.
    static void pet(int pet, int position, const char* name, bool carrier = true)
    {
        PetRecordData& p = PetRecord[pet];
        memset(&p, 0, sizeof p);
        p.present = 1;
        snprintf(p.ownName, sizeof p.ownName, "%s", name);
        if (carrier) {
            p.techniques[0].used = 1;
            p.techniques[0].value2 = MAIL_TECHNIQUE;
        }
        PetOrderKeys[position].used = 1;
        PetOrderKeys[position].row = (int16_t)pet;
    }
    static void bagItem(int slot, int flags, int graphic = 27001)
    {
        ItemRecordData& i = ItemRecord[slot];
        memset(&i, 0, sizeof i);
        i.used = 1;
        i.flags = (uint16_t)flags;
        i.graphic = graphic;
        i.count = 1;
    }
    static MailEntry mail(int direction, const char* date, const char* text, int unread)
    {
        MailEntry e;
        memset(&e, 0, sizeof e);
        e.direction = (uint8_t)direction;
        e.unread = (uint8_t)unread;
        snprintf(e.date, sizeof e.date, "%s", date);
        snprintf(e.text, sizeof e.text, "%s", text);
        return e;
    }
    // Types text into the focused box.
    static void type(const std::string& text)
    {
        insertTextInputString(text.c_str());
    }
    // A left click on control `index` of open window `id` (its top-left
    // corner plus a pixel), then one pass.
    void clickControl(int id, int index)
    {
        WindowInstance* w = findOpenWindow(id);
        ASSERT_NE(w, nullptr) << "window " << id;
        ASSERT_LT(index, w->controlCount);
        const ControlInstance& c = w->controls[index];
        clickAndPass(w->x + c.x + 2, w->y + c.y + 2);
    }
    // Opens window id directly and runs one pass.
    WindowInstance* openAndPass(int id)
    {
        WindowInstance* w = openWindow(id);
        pass();
        return w;
    }
    // The lines sent with this message name.
    static std::vector<std::string> linesOf(const char* name)
    {
        std::vector<std::string> out;
        std::string head = std::string(name) + " ";
        for (const std::string& s : sent)
            if (s.compare(0, head.size(), head) == 0)
                out.push_back(s);
        return out;
    }
    // The tokens of a sent line: numbers decoded from base 62 as text,
    // strings unescaped from the line (the payload escapes stay).
    static std::vector<std::string> tokensOf(const std::string& line, const std::vector<bool>& isString)
    {
        std::vector<char> buf(line.begin(), line.end());
        buf.push_back('\0');
        cutLineIntoTokens(buf.data());
        std::vector<std::string> out;
        for (size_t k = 0; k < isString.size(); ++k) {
            const char* t = tokenAt((int)k + 1);
            if (t == nullptr)
                break;
            out.push_back(isString[k] ? std::string(tokenToString(t)) : std::to_string(decodeBase62Arg(t)));
        }
        return out;
    }
    // A payload field restored from its escapes.
    static std::string unescaped(const std::string& field)
    {
        std::vector<char> buf(field.begin(), field.end());
        buf.push_back('\0');
        return unescapeText(buf.data());
    }
    // Field n (1-based) of a "|"-separated payload, unescaped.
    static std::string payloadField(const std::string& payload, int n)
    {
        std::vector<char> out(payload.size() + 2);
        getStringToken(payload.c_str(), '|', n, (int)payload.size() + 1, out.data());
        return unescaped(out.data());
    }
    // The sent mail entry 0 of a history.
    static std::string newestText(const MailEntry* entries)
    {
        return entries != nullptr ? std::string(entries[0].text) : std::string("<none>");
    }
};
