# The live-client test runs the scripted server, whose library comes before
# the client, whose codec it uses.
set(test_link tovi_testserver tovi_client)
