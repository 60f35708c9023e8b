// The client's address as the server last reported it ("IP").
#pragma once

enum { CLIENT_ADDRESS_SIZE = 64 };
// Empty until the first report.
extern char clientAddress[CLIENT_ADDRESS_SIZE];
