# Fuzz target of the own-character and chat handlers: server payloads into the game
# model through the real dispatcher.
set(own_fuzz_client ${PROJECT_SOURCE_DIR}/client)
tovi_fuzz_target(fuzz_own_handlers
  SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/own_handlers_fuzz.cpp
  ${own_fuzz_client}/handlers/recv_own_character.cpp
  ${own_fuzz_client}/handlers/handler_payload.cpp
  ${own_fuzz_client}/handlers/recv_chat_system.cpp
  ${own_fuzz_client}/battle/battle_texts.cpp
  ${own_fuzz_client}/battle/battle_result.cpp
  ${own_fuzz_client}/field/speech_balloons.cpp
  ${own_fuzz_client}/sound/env_emitter.cpp
  ${own_fuzz_client}/net/payload_fields.cpp
  ${own_fuzz_client}/net/line_codec.cpp
  ${own_fuzz_client}/base/byte_scrambler.cpp
  ${own_fuzz_client}/net/lzw_packing.cpp
  ${own_fuzz_client}/net/message_dispatch.cpp
  ${own_fuzz_client}/net/call_stubs.cpp
  ${own_fuzz_client}/base/system_log.cpp
  ${own_fuzz_client}/base/stand_in_calls.cpp
  ${own_fuzz_client}/gfx/text_wrap.cpp
  ${own_fuzz_client}/model/game_model.cpp
  ${own_fuzz_client}/model/own_character.cpp
  ${own_fuzz_client}/field/party_links.cpp
  ${own_fuzz_client}/field/field_characters.cpp
  ${own_fuzz_client}/field/character_marks.cpp
  ${own_fuzz_client}/field/character_motion.cpp
  ${own_fuzz_client}/field/character_draw_entries.cpp
  ${own_fuzz_client}/field/own_character_state.cpp
  ${own_fuzz_client}/field/carriers.cpp
  ${own_fuzz_client}/base/dbcs_text.cpp
  ${own_fuzz_client}/field/own_walk.cpp
  ${own_fuzz_client}/ui/handler_handover.cpp
  ${own_fuzz_client}/ui/item_swap_sync.cpp
  ${own_fuzz_client}/ui_npc/trade_storage_mirror.cpp
  ${PROJECT_SOURCE_DIR}/platform/plat_text.cpp
  ${PROJECT_SOURCE_DIR}/platform/plat_paths.cpp
  INCLUDES ${own_fuzz_client} ${PROJECT_SOURCE_DIR}/platform)
