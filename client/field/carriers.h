// Carriers: large flying mounts that take a party of up to five characters
// off the map (CA code 81: they board where the carrier's owner stands and
// it spirals away) or bring one in (code 82: it glides in, its riders jump
// off and it flies on). Each carrier is an Action kept in one list; its
// riders are Actions it moves and draws itself. When the own character rides
// one at a map change the field shows the flight scene.
#pragma once

#include <cstdint>

struct Action;

enum {
    CARRIER_SEATS = 5,
    CARRIER_CODE_DEPART = 81,
    CARRIER_CODE_ARRIVE = 82,
    // Carrier states (the Action's extra word).
    CARRIER_BOARDING = 1,
    CARRIER_TAKE_OFF = 2,
    CARRIER_GLIDE_IN = 3,
    CARRIER_UNLOADING = 4,
    CARRIER_LEAVING = 5,
    // Rider states.
    RIDER_JUMP_ON = 1,
    RIDER_SEATED_DEPART = 2,
    RIDER_SEATED = 3,
    RIDER_JUMP_OFF = 4,
    RIDER_GONE = 5,
    CARRIER_RUN_PRIORITY = 2,
    RIDER_RUN_PRIORITY = 3,
    CARRIER_DRAW_PRIORITY = 10,
    CARRIER_ACTION_FLAGS = 0x20,
    RIDER_ACTION_FLAGS = 0x02,
    // The unloading starts on the frame after this count.
    CARRIER_ARRIVAL_FRAMES = 50,
    // A flight time of more seconds than this would not fit an int in frames.
    CARRIER_FLIGHT_SECONDS_MAX = 35791394,
    // Sounds of the riders' jumps.
    SOUND_RIDER_JUMP_ON = 465,
    SOUND_RIDER_LAND_ON = 462,
    SOUND_RIDER_JUMP_OFF = 463,
    SOUND_RIDER_LAND_OFF = 457,
};

// A carrier's work area.
struct CarrierWork {
    int32_t memberIds[CARRIER_SEATS];   // 0: empty seat
    Action* riders[CARRIER_SEATS];      // created when the member is found
    int32_t counter;                    // frames in the phase; -1 waits for the take-off motion
    Action* next;                       // the next carrier of the list
};

// The first carrier; the list's link is each work area's next.
extern Action* CarrierList;

// What the window system does when the own character boards a departing
// carrier: closes the player's and server's windows, forgets the server
// window and cancels a running work action. installClientHooks sets it;
// null does nothing.
extern void (*OwnBoardingHook)(void);

// The fields of a carrier's and a rider's Action the carriers use.
CarrierWork* carrierWork(const Action* a);
int carrierState(const Action* a);
void setCarrierState(Action* a, int state);
// The carrier's seat motion for its riders (-1 none), its saved direction,
// and its draw entry of the current frame.
int& carrierSeatMotion(Action* a);
int& carrierSavedDirection(Action* a);
int& carrierDrawEntry(Action* a);
// A rider's seat, its frame counter and its drawing position.
int& riderSeat(Action* a);
int& riderCounter(Action* a);
int& riderDrawX(Action* a);
int& riderDrawY(Action* a);

// Forgets the carrier list without touching its Actions.
void clearCarrierList(void);
// Kills every carrier with its riders and empties the list.
void killAllCarriers(void);
// 1 while the flight scene runs (field steps 250 to 252).
int isInFlightScene(void);
// The first carrier with objectId among its members, or null.
Action* findCarrierOfMember(int objectId);
// 1 while the own character is a member of a carrier.
int isOwnCharacterOnCarrier(void);
// A CA record: 1 for the carrier codes 81 and 82 (also when its object is
// unknown), 0 for every other code, which is left to the characters. The
// record's fields 6 to 12: graphic or owner id, direction or flight seconds,
// the five member ids.
int handleCarrierAction(int objectId, int x, int y, int direction, int code, const char* recordText);

// Building blocks, also for the flight scene.
void addCarrier(Action* carrier);
void removeCarrier(Action* carrier);
void setCarrierMembers(Action* carrier, const int* ids);
Action* createDepartingCarrier(int graphic, int x, int y, int direction, int flightSeconds);
Action* createArrivingCarrier(int graphic, int x, int y, int direction);
// The shift of a rider on seat of a carrier of graphic facing direction.
void seatOffset(int graphic, int seat, int direction, int* dx, int* dy);
// The motion a seated rider of graphic shows.
int seatedMotion(int graphic);
// The carrier's flight heading (radians) by direction.
double carrierHeading(int direction);
// The member's Action: the own Action for the own id.
Action* carrierMemberAction(int objectId);

// The flight scene (flight_scene.cpp).
// The flight record: the carrier the own character rides, kept over the map
// change. Flight frames are its flight seconds x 60.
struct FlightRecordData {
    int graphic;
    int direction;
    int frames;
    int memberIds[CARRIER_SEATS];
    int riderGraphics[CARRIER_SEATS];
};
extern FlightRecordData FlightRecord;
// Fills the flight record from the carrier that holds the own character;
// nothing when none does.
void saveCarrierForFlight(void);
// Creates the flight carrier from the flight record and fades the music out.
void startFlightScene(void);
// One frame of the flight scene's sky: the clouds on the wind and the tiled
// sky below everything.
void drawFlightSky(void);
Action* createFlightCarrier(void);
// The old names of the field mode's calls.
void saveFlightCarrier(void);
void updateFlightSky(void);
