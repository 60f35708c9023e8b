# The scripted game server and its loopback HTTP server come before the
# client, whose codec they use.
set(test_link tovi_testserver tovi_client)
