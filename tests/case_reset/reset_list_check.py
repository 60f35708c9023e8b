#!/usr/bin/env python3
"""Every writable variable of the client library that a case can change is
put back between cases, so that no order of the cases decides a run.

The library's writable data (nm: .bss, .data, their thread-local forms and
the converted literals' section) is read whole: external globals, variables
of anonymous namespaces, file statics, function statics and their guard
variables. Each must be one of:
  - a global that tests/support/client_reset.cpp restores to the bytes it
    held at the start (KEEP(...) there);
  - put back by a client function that client_reset.cpp calls (RESET_BY);
  - a table that holds the same whatever ran: literals converted once
    (LITERAL_TABLES) or tables laid out before main (START_TABLES);
  - scratch that every use writes before it reads it (SCRATCH).
Any other fails the check by name, with what to do about it.

Arguments: the nm program, the client library, client_reset.cpp; with
--stale, also the names listed here that the library does not hold (a
compiler may leave out a variable it can do without)."""
import os
import re
import shutil
import subprocess
import sys

# The unity builds' grouping reads which names a source declares.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake"))
import unity_groups  # noqa: E402

# A local variable is named "file: name", the file being its source file
# (the object file's name without ".o") and the name as nm -C prints it; an
# external global by its name alone.

# Put back by the client's own functions that client_reset.cpp calls.
RESET_BY = {
    "resetMouseState": {"MouseState", "mouse.cpp: LeftRepeatMark", "mouse.cpp: RightRepeatMark"},
    "resetSystemCursor": {"mouse.cpp: CursorDisplayCount", "mouse.cpp: LastSystemCursorShape"},
    "resetPaletteState": {
        "basePalette", "currentPalette", "paletteNo", "paletteVersion", "paletteFadeActive", "paletteTint",
        "tintLookup", "pixelTable16", "pixelTable24", "pixelTable32", "PaletteDepth", "PaletteChannelTable",
        "palette.cpp: (anonymous namespace)::PaletteFileLoaded",
        "palette.cpp: (anonymous namespace)::PaletteObjectMade",
        "palette.cpp: (anonymous namespace)::FadeFrames", "palette.cpp: (anonymous namespace)::StartedPaletteNo",
        "palette.cpp: (anonymous namespace)::FadeRunning", "palette.cpp: (anonymous namespace)::FadeFrame",
        "palette.cpp: (anonymous namespace)::VersionStepCount", "palette.cpp: (anonymous namespace)::FadeTarget",
        "palette.cpp: (anonymous namespace)::FadeColour", "palette.cpp: (anonymous namespace)::FadeStep",
        "palette.cpp: (anonymous namespace)::TintColour", "palette.cpp: (anonymous namespace)::TintStep",
        "palette.cpp: (anonymous namespace)::LossRed", "palette.cpp: (anonymous namespace)::LossGreen",
        "palette.cpp: (anonymous namespace)::LossBlue", "palette.cpp: (anonymous namespace)::ShiftRed",
        "palette.cpp: (anonymous namespace)::ShiftGreen", "palette.cpp: (anonymous namespace)::ShiftBlue",
    },
    "closeBgmStream": {"BgmStreamState", "bgmStreamStarted", "bgmStreamStopped"},
    # The action list's Actions asked for with the tail's priority.
    "EndActionList": {"action.cpp: UnlistedActions"},
    # The files close and the cache list is laid anew, every node empty.
    "releaseAnimationData": {
        "animation.cpp: (anonymous namespace)::AnimeFiles", "animation.cpp: (anonymous namespace)::CrdFiles",
        "animation.cpp: (anonymous namespace)::CacheNodes", "animation.cpp: (anonymous namespace)::CacheList",
    },
    "closeGraphicFiles": {"sprmgr.cpp: (anonymous namespace)::GraphicFiles"},
    "freeOwnPalettes": {"own_palette.cpp: (anonymous namespace)::SlotBlock"},
    "releaseDirectMusic": {
        "midi.cpp: (anonymous namespace)::midiSegment", "midi.cpp: (anonymous namespace)::midiSegmentSize",
        "midi.cpp: (anonymous namespace)::midiRepeats",
    },
    "endIme": {"ime.cpp: ImeStarted"},
    # Not ready: initClickGuard lays the lists and nodes anew before any use.
    "freeClickGuard": {
        "click_guard.cpp: (anonymous namespace)::Ready", "click_guard.cpp: (anonymous namespace)::HeapNodes",
        "click_guard.cpp: (anonymous namespace)::StaticNodes", "click_guard.cpp: (anonymous namespace)::UsedHead",
        "click_guard.cpp: (anonymous namespace)::UsedTail", "click_guard.cpp: (anonymous namespace)::FreeHead",
        "click_guard.cpp: (anonymous namespace)::FreeTail",
    },
    # Only the first RunningCount entries are read.
    "releaseWindows": {
        "window_manager.cpp: (anonymous namespace)::RunningCount",
        "window_manager.cpp: (anonymous namespace)::RunningWindows",
    },
    # The buffers go; the writer is set again by every initLineCodec before a
    # line can be sent. Thread-local: other threads' copies end with them.
    "freeCodecBuffers": {"rpcWork"},
    # Only the first CountUsed, OrderUsed and AnswerUsed entries are read;
    # a new answer is cleared whole.
    "resetStandInCalls": {
        "stand_in_calls.cpp: (anonymous namespace)::Counts", "stand_in_calls.cpp: (anonymous namespace)::CountUsed",
        "stand_in_calls.cpp: (anonymous namespace)::Order", "stand_in_calls.cpp: (anonymous namespace)::OrderUsed",
        "stand_in_calls.cpp: (anonymous namespace)::OrderNext",
    },
    "clearStandInResults": {
        "stand_in_calls.cpp: (anonymous namespace)::Answers",
        "stand_in_calls.cpp: (anonymous namespace)::AnswerUsed",
    },
    "resetScreenTransitions": {
        "screen_transition.cpp: (anonymous namespace)::" + name
        for name in ("SlideX1", "SlideX2", "SlideY1", "SlideY2", "SlideVelocity", "RowVelocity", "RowOffset",
                     "RowY", "RowCountOut", "RowCountIn", "QuadX", "QuadY", "TileState", "TileVelocity",
                     "TileHomeX", "TileHomeY", "TileY", "TilesStarted", "TilesFinished", "ZoomScale",
                     "SqueezeHeight", "SqueezeInitialised")
    },
    # No frame is valid afterwards; the kept inputs, which of the two is
    # current and the draw count are read only while one is.
    "forgetDrawnFrame": {
        "frame_reuse.cpp: (anonymous namespace)::lastValid", "frame_reuse.cpp: (anonymous namespace)::captured",
        "frame_reuse.cpp: (anonymous namespace)::inputs", "frame_reuse.cpp: (anonymous namespace)::current",
        "frame_reuse.cpp: (anonymous namespace)::drawsAfterLast",
    },
}

# Constant tables whose entries are literals converted once to their code
# page (BIG5(...), GBK(...), CP949(...)) when the program starts or on first
# use (with the guard of a function static): nothing writes them afterwards,
# and what they hold is the same whatever ran before.
LITERAL_TABLES = {
    "action_bar.cpp: (anonymous namespace)::Toggles", "action_bar.cpp: (anonymous namespace)::ButtonRows",
    "album_windows.cpp: (anonymous namespace)::KindTexts", "album_windows.cpp: (anonymous namespace)::StepHint",
    "album_windows.cpp: (anonymous namespace)::FastHint", "album_windows.cpp: (anonymous namespace)::ListHint",
    "album_windows.cpp: (anonymous namespace)::RowHint",
    "amount_dialog.cpp: (anonymous namespace)::PadHints",
    "bank_window.cpp: (anonymous namespace)::DepositHints", "bank_window.cpp: (anonymous namespace)::WithdrawHints",
    "battle_boxes.cpp: (anonymous namespace)::EndText", "battle_boxes.cpp: (anonymous namespace)::AmbushText",
    "battle_boxes.cpp: (anonymous namespace)::AmbushedText",
    "battle_result_window.cpp: (anonymous namespace)::DuelTitle",
    "catalog_edit_window.cpp: (anonymous namespace)::pickRow(int, unsigned int)::Hints",
    "character_pages.cpp: (anonymous namespace)::Tabs",
    "family_settings_window.cpp: (anonymous namespace)::RightHints",
    "gesture_menu.cpp: (anonymous namespace)::Buttons",
    "gesture_window.cpp: (anonymous namespace)::Gestures",
    "group_mail_window.cpp: (anonymous namespace)::Headings",
    "hotkey_list_lines.cpp: (anonymous namespace)::tables()::built",
    "item_window.cpp: (anonymous namespace)::EquipmentSlotHints", "item_window.cpp: (anonymous namespace)::StampPrompt",
    "item_window.cpp: (anonymous namespace)::ChoicePrompt",
    "legacy_address_book.cpp: (anonymous namespace)::addressHint(LegacyFrame const&, LegacyImageButton const*, int)"
    "::RowTips",
    "legacy_address_book.cpp: runLegacySortOrderWindow(int)::Labels",
    "legacy_address_book.cpp: runLegacyMailKindWindow(int)::Tips",
    "legacy_message_buttons.cpp: (anonymous namespace)::ButtonLabels",
    "legacy_shop_confirms.cpp: (anonymous namespace)::MoneyLines",
    "legacy_shop_confirms.cpp: (anonymous namespace)::Questions",
    "legacy_shop_confirms.cpp: (anonymous namespace)::YesHints",
    "legacy_shop_confirms.cpp: (anonymous namespace)::NoHints",
    "legacy_shop_lists.cpp: (anonymous namespace)::CancelHints",
    "legacy_shop_lists.cpp: (anonymous namespace)::OkHints",
    "legacy_shop_lists.cpp: (anonymous namespace)::PlusHints",
    "legacy_shop_lists.cpp: (anonymous namespace)::MinusHints",
    "legacy_shop_lists.cpp: (anonymous namespace)::ServiceQuestion",
    "legacy_shop_menu.cpp: (anonymous namespace)::BuyLabel", "legacy_shop_menu.cpp: (anonymous namespace)::SellLabel",
    "legacy_shop_menu.cpp: (anonymous namespace)::NeverMindLabel",
    "pet_detail_window.cpp: petAbilityTab(int, int)::PlusHints",
    "pet_list_window.cpp: (anonymous namespace)::RaceNames",
    "pet_pages.cpp: (anonymous namespace)::CloseButton", "pet_pages.cpp: (anonymous namespace)::RenameButton",
    "pet_pages.cpp: (anonymous namespace)::GroundButton", "pet_pages.cpp: (anonymous namespace)::PreviousButton",
    "pet_pages.cpp: (anonymous namespace)::NextButton", "pet_pages.cpp: (anonymous namespace)::Tabs",
    "shop_confirm.cpp: (anonymous namespace)::OkHints", "shop_confirm.cpp: (anonymous namespace)::CancelHints",
    "skill_master_window.cpp: (anonymous namespace)::setUpSkillPage(int)::Notice",
    "status_panels.cpp: (anonymous namespace)::injuryIcon(int, unsigned int)::OwnHints",
    "status_panels.cpp: (anonymous namespace)::injuryIcon(int, unsigned int)::PetHints",
    "status_window.cpp: drawAbilityPage(int, int)::Hints",
    "system_settings_window.cpp: (anonymous namespace)::MenuHints",
    "trade_window.cpp: (anonymous namespace)::PadHints",
}

# Tables a constructor lays out before main and nothing writes afterwards,
# and the empty objects whose constructors do that (a compiler may leave an
# empty one out).
START_TABLES = {
    "PetAbilityControls", "PetDetailControls", "PetSkillControls",
    "character_pick_list.cpp: (anonymous namespace)::Controls",
    "character_pick_list.cpp: (anonymous namespace)::controlsStart",
    "name_pick_list.cpp: (anonymous namespace)::Controls", "name_pick_list.cpp: (anonymous namespace)::controlsStart",
    # Its constructor empties the production window (Production, kept).
    "production_rules.cpp: (anonymous namespace)::productionStart",
    # Their constructors lay out the window table and the default positions
    # (WindowTable, WindowSlot, kept).
    "window_manager.cpp: (anonymous namespace)::slotStart", "window_table.cpp: (anonymous namespace)::tableStart",
    # The MIDI file of song 0, built on first use from the constant score.
    "midi_songs.cpp: (anonymous namespace)::Song0", "midi_songs.cpp: (anonymous namespace)::Song0Size",
    # Each thread's decoding table: its 256 byte entries are set once and
    # never change (the entries a line adds are written before it reads them).
    "lzw_packing.cpp: unpackBytesReady", "lzw_packing.cpp: unpackTable",
}

# Scratch: every use writes what it reads first, so nothing goes from one
# use (or case) to the next. Large ones are static to keep them off the stack.
SCRATCH = {
    # A file's bytes read or written whole in one call; what is read is
    # taken only as far as the read got.
    "album_records.cpp: (anonymous namespace)::FileBytes", "album_records.cpp: (anonymous namespace)::PlainBytes",
    "album_records.cpp: (anonymous namespace)::ScrambledBytes",
    "auto_map.cpp: readAutoMapColors(char const*, char const (*) [256])::table",
    "auto_map.cpp: writeAutoMapColors(char const*, char const (*) [256])::file",
    "catalog_lists.cpp: loadCatalogBytes(unsigned char const*, unsigned long)::image",
    "catalog_lists.cpp: readCategoryDat()::bytes", "catalog_lists.cpp: writeCategoryDat()::bytes",
    "chat_history.cpp: loadChatHistory()::image",
    "mail_store.cpp: (anonymous namespace)::fileBytes",
    "profile_file.cpp: readProfileDat()::bytes",
    "save_slots.cpp: (anonymous namespace)::copyFile(char const*, char const*)::chunk",
    "sprmgr.cpp: (anonymous namespace)::ReadBuffer",
    "animation.cpp: (anonymous namespace)::FrameBuffer",
    "server_list_check.cpp: pollListReply()::chunk",
    # Map cells: the cache reader zero-fills its arrays before it reads, and
    # each caller reads only the cells it filled.
    "auto_map.cpp: buildAutoMapColors()::palette",
    "auto_map.cpp: readAutoMapWindow(int, int, int)::ground", "auto_map.cpp: readAutoMapWindow(int, int, int)::objects",
    "auto_map.cpp: readAutoMapWindow(int, int, int)::attrs", "auto_map.cpp: readAutoMapWindow(int, int, int)::bg",
    "auto_map.cpp: readAutoMapWindow(int, int, int)::bo", "auto_map.cpp: readAutoMapWindow(int, int, int)::ba",
    "map_files.cpp: checkMapRegion(int, int, int, int, int, int, int, int, int)::ground",
    "map_files.cpp: checkMapRegion(int, int, int, int, int, int, int, int, int)::objects",
    "map_files.cpp: checkMapRegion(int, int, int, int, int, int, int, int, int)::attrs",
    "map_files.cpp: loadMapRect(int, int, int, int, int, int, unsigned short*, unsigned short*, unsigned short*)::row",
    "map_files.cpp: storeMapRect(int, int, int, int, int, int, unsigned short const*, unsigned short const*, "
    "unsigned short const*, int)::row",
    "recv_field_map.cpp: readMapLists(char const*, unsigned short**)::lists",
    "recv_field_map.cpp: recvM(int, int, int, int, int, int, int, char const*)::ground",
    "recv_field_map.cpp: recvM(int, int, int, int, int, int, int, char const*)::objects",
    "recv_field_map.cpp: recvM(int, int, int, int, int, int, int, char const*)::attrs",
    # Sorting and layout within one call: written up to the count that is
    # read.
    "animation.cpp: (anonymous namespace)::RowOfNumber",
    "map_draw_lists.cpp: (anonymous namespace)::radixSortKeys(unsigned long*, unsigned long*, int)::count",
    "map_draw_lists.cpp: mergeMapDrawLists()::keys", "map_draw_lists.cpp: mergeMapDrawLists()::spare",
    "map_draw_lists.cpp: mergeMapDrawLists()::sorted",
    "display_queue.cpp: sortDisplayKeys(DisplaySortKey*, int)::layerOf",
    "display_queue.cpp: sortDisplayKeys(DisplaySortKey*, int)::seen",
    "display_device.cpp: createWorkSurfaces()::tiles",
    "chat_drawing.cpp: drawChatLog(int, int)::starts", "chat_drawing.cpp: drawChatLog(int, int)::ends",
    "text_input.cpp: (anonymous namespace)::moveCaretVertically(int)::lines",
    "midi_songs.cpp: (anonymous namespace)::writePart((anonymous namespace)::SongWriter&, "
    "(anonymous namespace)::Part const&)::events",
    # Received and replied texts: copied, unescaped and read in one call
    # (the windows they open copy what they keep).
    "album_records.cpp: storeAlbumRecord(int, int, int, int, int, int const*, char const*, char const*)::text",
    "catalog_list_window.cpp: openCatalogListWindow(int, char const*)::copy",
    "catalog_search_window.cpp: openCatalogSearchWindow(int, char const*)::copy",
    "heal_list.cpp: openHealList(int, int, int, int, int, int, int, int, char const*)::rows",
    "login_requests.cpp: recvCharList(int, int, char const*)::fields",
    "mail_send.cpp: (anonymous namespace)::joinContactText(int, char const*, char const*, int, char const*, int, "
    "char*, int)::prefix",
    "mail_send.cpp: (anonymous namespace)::joinContactText(int, char const*, char const*, int, char const*, int, "
    "char*, int)::escapedMail",
    "mail_send.cpp: (anonymous namespace)::joinContactText(int, char const*, char const*, int, char const*, int, "
    "char*, int)::whole",
    "message_board_page.cpp: (anonymous namespace)::PageText",
    "message_board_page.cpp: (anonymous namespace)::FieldText",
    "message_window_open.cpp: (anonymous namespace)::MessageText",
    "message_window_open.cpp: openMessageWindow(int, int, int, int, int, int, int, int, char const*)::rows",
    "mini_mail_window.cpp: (anonymous namespace)::sendMiniMail()::reply",
    "mini_mail_window.cpp: (anonymous namespace)::sendMiniMail()::sentText",
    "player_sheet_window.cpp: (anonymous namespace)::readSheetText(char const*, int, char*)::field",
    "player_sheet_window.cpp: openPlayerSheetWindow(int, char const*)::whole",
    "recv_chat_system.cpp: recvTK(int, int, char const*, int, int)::text",
    "recv_chat_system.cpp: recvSTK(int, char const*)::text",
    "recv_chat_system.cpp: recvRS(int, char const*)::group",
    "recv_field.cpp: forEachRecord(char const*, char, void (*)(char const*))::record",
    "recv_field.cpp: readCharacterRecord(char const*)::name", "recv_field.cpp: readCharacterRecord(char const*)::label",
    "recv_field.cpp: readCharacterRecord(char const*)::extra", "recv_field.cpp: readItemRecord(char const*)::name",
    "recv_field.cpp: recvPME(int, int, int, int, int, int, int, int, char const*)::name",
    "recv_field.cpp: recvPME(int, int, int, int, int, int, int, int, char const*)::label",
    "recv_field_map.cpp: recvMN(int, char const*)::text", "recv_field_map.cpp: recvMN(int, char const*)::name",
    "recv_social.cpp: (anonymous namespace)::storeProfileText(char*, char const*)::field",
    "trade_data.cpp: parsePartnerItems(char const*)::description",
    "window_reply.cpp: (anonymous namespace)::fillFormat(WindowReplyRow const&, std::initializer_list<int>, "
    "std::initializer_list<char const*>, char*, int)::field",
    "window_reply.cpp: formatWindowReply(WindowReplyRow const&, std::initializer_list<int>, "
    "std::initializer_list<char const*>, char*, int)::formatted",
    "window_reply.cpp: sendWindowReply(int, int, int, int, int, WindowReplyRow const&, std::initializer_list<int>, "
    "std::initializer_list<char const*>)::reply",
    "window_reply.cpp: sendWindowReplyList(int, int, int, int, int, WindowReplyList const&)::reply",
    "connection.cpp: netLine",
    # Lists handed to a window that copies them.
    "target_lists.cpp: openItemTargetCharacterList()::names", "target_lists.cpp: openItemTargetCharacterList()::marks",
    "target_lists.cpp: openItemTargetDetailList()::entries",
    "skill_targets.cpp: openSkillTargetList()::names", "skill_targets.cpp: openSkillTargetList()::marks",
    "skill_targets.cpp: openSkillTargetDetail()::entries",
    # Digits printed and queued as sprites in the same call.
    "bank_window.cpp: (anonymous namespace)::CountTexts", "trade_window.cpp: (anonymous namespace)::CountTexts",
    "trade_window.cpp: (anonymous namespace)::runTradePanel((anonymous namespace)::PanelParams const&, "
    "unsigned int)::tabValue",
    # The line codec's per-thread work (the resets here reach only the main
    # thread's copy): each reader and writer is set up before its bits are
    # read, the number text is written before it is returned, and the
    # packer's table is emptied again at the end of every line.
    "line_codec.cpp: numberText",
    "lzw_packing.cpp: writeBuffer", "lzw_packing.cpp: writeCapacity", "lzw_packing.cpp: writePosition",
    "lzw_packing.cpp: readBuffer", "lzw_packing.cpp: readLength", "lzw_packing.cpp: readPosition",
    "lzw_packing.cpp: packChild", "lzw_packing.cpp: packAdded", "lzw_packing.cpp: packCodes",
}

# The converted literals: one entry per BIG5(...), GBK(...) or CP949(...),
# converted on first use into a text that depends on the literal alone.
LITERAL_SECTION = "tovi_cp_text"
LITERAL_ENTRY = "::tovi_entry_"

# The compiler's and the sanitizers' own data.
COMPILER_SYMBOL = re.compile(r"^(__unnamed_\d+|DW\.ref\.__gxx_personality_v0|\.L.*|__asan.*|___asan.*|__odr_asan.*"
                             r"|__sancov.*)$")
MEMBER = re.compile(r"^Symbols from (?:.*\[)?([^\[\]]+?)\]?:\s*$")
WRITABLE_SECTION = re.compile(r"^\.(bss|data|tbss|tdata)(\.|$)")


def demangler():
    for name in ("c++filt", "llvm-cxxfilt"):
        path = shutil.which(name)
        if path:
            return path
    return None


def plain_name(name, cxxfilt):
    """The name without the suffix of a piece the compiler split off (nm -C
    of LLVM prints "x (.0)", GNU nm leaves "_ZL1x.0" mangled)."""
    name = re.sub(r" \(\.\d+\)$", "", name)
    match = re.match(r"^(_Z\w+?)(\.\d+)+$", name)
    if match and cxxfilt:
        return subprocess.run([cxxfilt, match.group(1)], capture_output=True, text=True,
                              check=True).stdout.strip()
    return re.sub(r"(\.\d+)+$", "", name)


class UnitySources:
    """The source file a local variable comes from when the library was
    built in unity groups (TOVI_UNITY): its object is then a group's
    ("unity_<target>_<n>_cxx.cxx.o"), and the group's sources are the files
    CMake's unity source includes. Within a group no two files declare the
    same name at file scope, so the file that declares the variable's first
    name (the variable itself, or the function or class it is a static of)
    is its own."""

    def __init__(self, library):
        target = re.sub(r"^lib|\.a$", "", os.path.basename(library))
        self.folder = os.path.join(os.path.dirname(library), "CMakeFiles", target + ".dir", "Unity")
        self.groups = {}
        self.names = {}

    def sources(self, member):
        if member not in self.groups:
            found = []
            try:
                with open(os.path.join(self.folder, member), encoding="utf-8") as f:
                    found = re.findall(r'^#include "([^"]+)"', f.read(), re.M)
            except OSError:
                pass
            self.groups[member] = found
        return self.groups[member]

    def own_names(self, source):
        if source not in self.names:
            self.names[source] = set(unity_groups.file_names(source)[0])
        return self.names[source]

    def member_of(self, member, name):
        """The member name a local variable of a unity object is keyed by:
        its source file's, as in a build file by file."""
        if not member.startswith("unity_"):
            return member
        first = re.sub(r"^(guard variable for )?(\(anonymous namespace\)::)?", "", name)
        first = re.split(r"[(:< ]", first, maxsplit=1)[0]
        owners = [src for src in self.sources(member) if first in self.own_names(src)]
        return os.path.basename(owners[0]) if len(owners) == 1 else member


def library_variables(nm, library):
    """(key, section) of every writable data symbol: "name" for an external
    one, "file: name" for a local one."""
    out = subprocess.run([nm, "-C", "--defined-only", "--format=sysv", library],
                         capture_output=True, text=True, check=True).stdout
    cxxfilt = demangler()
    unity = UnitySources(library)
    member = None
    found = []
    for line in out.splitlines():
        match = MEMBER.match(line)
        if match:
            member = re.sub(r"\.o(bj)?$", "", match.group(1))
            continue
        fields = [f.strip() for f in line.rsplit("|", 6)]
        if len(fields) < 7 or member is None:
            continue
        name, kind, section = fields[0], fields[2], fields[6]
        writable = (WRITABLE_SECTION.match(section) and not section.startswith(".data.rel.ro")) \
            or section in (LITERAL_SECTION, "*COM*") or kind == "C"
        if not writable or COMPILER_SYMBOL.match(name):
            continue
        name = plain_name(name, cxxfilt)
        external = kind.isupper() or kind == "u"
        if not external:
            name = "%s: %s" % (re.sub(r"\.o(bj)?$", "", unity.member_of(member, name)), name)
        found.append((name, section))
    return found


def kept(reset_source):
    with open(reset_source, encoding="utf-8") as f:
        return set(re.findall(r"KEEP\((\w+)\)", f.read()))


def called(reset_source):
    with open(reset_source, encoding="utf-8") as f:
        code = "\n".join(line.split("//")[0] for line in f)
    return {fn for fn in RESET_BY if re.search(r"\b%s\s*\(\s*\)\s*;" % fn, code)}


def advice(key):
    if ": " not in key:
        return ("a global of the client that no case reset puts back: add KEEP(%s) to client_reset.cpp, or "
                "name it in this check under the client reset that client_reset.cpp calls for it" % key)
    if key.split(": ", 1)[1].startswith("guard variable for "):
        return ("the guard of a function-local static that holds state: move the static to file scope as a "
                "named global declared in its file's header and add KEEP(...) to client_reset.cpp")
    return ("a variable of the client that the resets between cases cannot reach: make it const or constexpr "
            "when nothing writes it; when a case can change it, move it to a named global declared in its "
            "file's header and add KEEP(...) to client_reset.cpp (or give its file a reset function that "
            "client_reset.cpp calls, listed in RESET_BY here); when every use writes it before reading it, "
            "list it in SCRATCH here with the reason")


def main():
    args = [a for a in sys.argv[1:] if a != "--stale"]
    nm, library, reset_source = args[:3]
    found = library_variables(nm, library)
    if sum(1 for key, _ in found if ": " in key) < 100 or len(found) < 500:
        print("only %d writable variables read from %s: nm's output was not understood" % (len(found), library))
        return 1
    keep = kept(reset_source)
    calls = called(reset_source)
    by_reset = set().union(*(names for fn, names in RESET_BY.items() if fn in calls))
    tables = LITERAL_TABLES | START_TABLES
    accounted = keep | by_reset | tables | SCRATCH
    failed = 0
    for fn in sorted(set(RESET_BY) - calls):
        print("%s: listed here as a reset, but client_reset.cpp does not call it" % fn)
        failed = 1
    seen = set()
    for key, section in found:
        seen.add(key)
        if section == LITERAL_SECTION:
            if not key.endswith(LITERAL_ENTRY):
                print("%s: in the converted literals' section, but not a literal's entry" % key)
                failed = 1
            continue
        if key in accounted:
            continue
        guard = re.match(r"^([^:]+): guard variable for (.*)$", key)
        if guard and "%s: %s" % guard.groups() in tables:
            continue
        print("%s: %s" % (key, advice(key)))
        failed = 1
    if "--stale" in sys.argv:
        for key in sorted((by_reset | tables | SCRATCH) - seen):
            print("not in this library: %s" % key)
    return failed


if __name__ == "__main__":
    sys.exit(main())
