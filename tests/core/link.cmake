# The scripted game server's library comes before the client, whose codec it
# uses: a start test runs the built program against it.
set(test_link tovi_testserver tovi_client)
